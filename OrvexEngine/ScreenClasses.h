// OrvexEngine/ScreenClasses.h
// The scripts' screen and quality: the value type Resolution, the enumeration ColorSpace and the static
// classes Screen and QualitySettings, each member one internal call.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineScreenClasses(ManagedImage& image);

} // namespace Orvex
