// Runtime/Graphics/ClearActiveRenderTarget.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

// Clears what the mask names (GfxDevice::kClearColor, kClearDepth, kClearStencil) of the active
// render target through the device.
void ClearActiveRenderTarget(uint32_t mask, const ColorRGBAf& color, float depth, int32_t stencil);

} // namespace Orvex
