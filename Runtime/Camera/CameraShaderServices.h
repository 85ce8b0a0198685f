// Runtime/Camera/CameraShaderServices.h
#pragma once
#include "Runtime/Shaders/ShaderCameraServices.h"

namespace Orvex {

// What passes read of the current camera and the render settings: the scene's fog mode and the
// values grab passes need, from the render manager's current camera.
class CameraShaderServices : public ShaderLang::ShaderCameraServices {
public:
    int32_t GetSceneFogMode() override;
    bool HasCurrentCamera() override;
    void GetScreenViewportSize(float& width, float& height) override;
    bool IsRenderingHDR() override;
    void GetRenderRectangleInPixels(int32_t rect[4]) override;
    Matrix4x4f GetProjectionMatrix() override;
    bool GetCurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld) override;
};

// The one the graphics start-up installs.
CameraShaderServices& GetCameraShaderServices();

} // namespace Orvex
