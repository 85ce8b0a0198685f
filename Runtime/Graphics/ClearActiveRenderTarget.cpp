#include "Runtime/Graphics/ClearActiveRenderTarget.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

void ClearActiveRenderTarget(uint32_t mask, const ColorRGBAf& color, float, int32_t) {
    if ((mask & kClearMaskColor) != 0)
        GetGfxDevice().Clear(color);
}

} // namespace Orvex
