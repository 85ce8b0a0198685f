/*
 * Answers what shader passes ask about the current camera, looking it up in the render manager on
 * every call so that nothing is kept from one camera to the next. Without a current camera the
 * methods fall back to a default rectangle, false or the identity matrix. The fog mode comes from
 * the render settings and needs no camera.
 */
#include "Runtime/Camera/CameraShaderServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"

namespace Orvex {

int32_t CameraShaderServices::GetSceneFogMode() {
    return RenderSettings::GetSceneFogMode();
}

bool CameraShaderServices::HasCurrentCamera() {
    return GetRenderManager().GetCurrentCamera() != nullptr;
}

void CameraShaderServices::GetScreenViewportSize(float& width, float& height) {
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    // Not rounded, unlike the render rectangle below.
    const Rectf pixels = camera != nullptr ? camera->GetScreenViewportRect(true) : Rectf{};
    width = pixels.width;
    height = pixels.height;
}

bool CameraShaderServices::IsRenderingHDR() {
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    return camera != nullptr && camera->IsUsingHDR();
}

void CameraShaderServices::GetRenderRectangleInPixels(int32_t rect[4]) {
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    const Rectf pixels = camera != nullptr ? RoundRectToPixels(camera->GetRenderRectangle()) : Rectf{};
    rect[0] = static_cast<int32_t>(pixels.x);
    rect[1] = static_cast<int32_t>(pixels.y);
    rect[2] = static_cast<int32_t>(pixels.width);
    rect[3] = static_cast<int32_t>(pixels.height);
}

Matrix4x4f CameraShaderServices::GetProjectionMatrix() {
    Camera* camera = GetRenderManager().GetCurrentCamera();
    return camera != nullptr ? camera->GetProjectionMatrix() : Matrix4x4f().SetIdentity();
}

bool CameraShaderServices::GetCurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld) {
    Camera* camera = GetRenderManager().GetCurrentCamera();
    // Both matrices are left untouched in this case.
    if (camera == nullptr)
        return false;
    worldToCamera = camera->GetWorldToCameraMatrix();
    camera->GetCameraToWorldMatrix(cameraToWorld);
    return true;
}

CameraShaderServices& GetCameraShaderServices() {
    // Allocated once and never deleted, so it can still be used while other static objects are
    // destroyed at exit.
    static CameraShaderServices* const services = new CameraShaderServices();
    return *services;
}

} // namespace Orvex
