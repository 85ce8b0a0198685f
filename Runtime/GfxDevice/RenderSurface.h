// Runtime/GfxDevice/RenderSurface.h
#pragma once

namespace Orvex {

// A colour or depth surface the device renders into. The device defines it; the shell holds
// handles and passes them back.
struct RenderSurfaceBase;
using RenderSurfaceHandle = RenderSurfaceBase*;

} // namespace Orvex
