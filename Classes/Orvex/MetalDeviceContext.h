// Classes/Orvex/MetalDeviceContext.h
#pragma once
// What the Metal device asks of this shell: the main display's surface, device and queue from the
// launch's probe, the frame start and present of the display loop, and the cameras' quad clear.
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"

namespace Orvex {

MetalDeviceHooks GetMetalDeviceContextHooks();

} // namespace Orvex
