/*
 * Picks between the device's own clear and a quad drawn through ViewportClearServices, by
 * comparing the current viewport with the active target's size.
 */
#include "Runtime/Graphics/ClearActiveRenderTarget.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

namespace Orvex {

void ClearActiveRenderTarget(uint32_t mask, const ColorRGBAf& color, float depth, int32_t stencil) {
    GfxDevice& device = GetGfxDevice();
    int32_t viewport[4] = {0, 0, 0, 0};
    device.GetViewport(viewport);
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 &&
                             viewport[2] == device.GetCurrentTargetWidth() &&
                             viewport[3] == device.GetCurrentTargetHeight();
    // On a 1920 x 1080 target, a 960 x 1080 viewport takes the quad path unless the device
    // supports partial clears.
    if (GetGfxDeviceCaps().hasNonFullscreenClear || wholeTarget)
        device.Clear(mask, color, depth, stencil);
    else
        GetModuleInterface<ViewportClearServices>().ClearViewportWithQuad(mask, color);
}

} // namespace Orvex
