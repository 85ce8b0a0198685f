/*
 * Gives the size of the render manager's current camera in whole pixels, asked afresh on every
 * call.
 */
#include "Runtime/Camera/CameraRenderTextureServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"

namespace Orvex {

bool CameraRenderTextureServices::GetCurrentCameraPixelSize(int32_t& width, int32_t& height) {
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    // Without a current camera both outputs keep the caller's values, so they may be used only
    // when the result is true.
    if (camera == nullptr)
        return false;
    const Rectf pixels = RoundRectToPixels(camera->GetScreenViewportRect());
    width = static_cast<int32_t>(pixels.width);
    height = static_cast<int32_t>(pixels.height);
    return true;
}

CameraRenderTextureServices& GetCameraRenderTextureServices() {
    static CameraRenderTextureServices services;
    return services;
}

} // namespace Orvex
