// Runtime/Graphics/ClearActiveRenderTarget.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

enum ClearMask : uint32_t { kClearMaskColor = 1, kClearMaskDepth = 2, kClearMaskStencil = 4 };

// Clears the active render target through the device. The device interface clears colour only,
// so depth and stencil keep their contents until it offers more.
void ClearActiveRenderTarget(uint32_t mask, const ColorRGBAf& color, float depth, int32_t stencil);

} // namespace Orvex
