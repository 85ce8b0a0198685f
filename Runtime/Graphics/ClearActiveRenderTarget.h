// Runtime/Graphics/ClearActiveRenderTarget.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

// Clears what the mask names (GfxDevice::kClearColor, kClearDepth, kClearStencil) of the active
// render target. A device that cannot clear part of a target clears through it only a viewport
// covering the whole target from (0, 0); any other viewport is cleared by drawing a quad.
void ClearActiveRenderTarget(uint32_t mask, const ColorRGBAf& color, float depth, int32_t stencil);

// The quad clear needs the built-in clear shader and the camera matrices, above this area: the
// camera area installs it. The default does nothing.
class ViewportClearServices {
public:
    virtual ~ViewportClearServices() = default;
    virtual void ClearViewportWithQuad(uint32_t /*mask*/, const ColorRGBAf& /*color*/) {}
};

} // namespace Orvex
