// OrvexEngine/SystemInfoClass.h
// The scripts' questions about the device: the static class SystemInfo, each getter one internal
// call. So far the identifier, the model and the operating-system text.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineSystemInfoClass(ManagedImage& image);

} // namespace Orvex
