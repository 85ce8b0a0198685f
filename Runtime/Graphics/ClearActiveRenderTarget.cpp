#include "Runtime/Graphics/ClearActiveRenderTarget.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

void ClearActiveRenderTarget(uint32_t mask, const ColorRGBAf& color, float depth, int32_t stencil) {
    GetGfxDevice().Clear(mask, color, depth, stencil);
}

} // namespace Orvex
