// Runtime/Camera/CameraRenderTextureServices.h
#pragma once
#include "Runtime/Graphics/RenderTextureCameraServices.h"

namespace Orvex {

// The size of the render manager's current camera, for temporaries sized after it.
class CameraRenderTextureServices : public RenderTextureCameraServices {
public:
    bool GetCurrentCameraPixelSize(int32_t& width, int32_t& height) override;
};

// The one the graphics start-up installs.
CameraRenderTextureServices& GetCameraRenderTextureServices();

} // namespace Orvex
