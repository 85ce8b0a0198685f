// The OpenGL ES 2.0 device's screenshots and texture deletion.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>

namespace Orvex {

bool GfxDeviceGLES20::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) {
    // The read takes whatever framebuffer is bound, so a target that is set but still pending has
    // to be bound first.
    ApplyPendingRenderTarget();
    return GfxDeviceGLES::CaptureScreenshot(x, y, width, height, rgba);
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture) {
    const auto name = static_cast<int32_t>(GetNativeTexture(texture));
    if (name == 0)
        return;
    const int32_t units = std::clamp(GetGfxDeviceCaps().maxTexCoords, 0, GLES2StateBlock::kTextureUnits);
    // Every checked unit that records this name is invalidated, since GL may give a deleted name
    // to a new texture, which a stale record would take for one already bound.
    for (int32_t unit = 0; unit < units; ++unit)
        if (m_State.textureUnits[unit].texture == name)
            m_State.textureUnits[unit].Invalidate();
    GfxDeviceGLES::DeleteTexture(texture);
}

} // namespace Orvex
