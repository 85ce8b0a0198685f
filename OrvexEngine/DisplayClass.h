// OrvexEngine/DisplayClass.h
// The scripts' Display class in the engine assembly: one connected screen each. The shell hands
// over the screens on every change ("RecreateDisplayList") and, early in the next frame,
// "FireDisplaysUpdated" raises onDisplaysUpdated.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineDisplayClass(ManagedImage& image);

} // namespace Orvex
