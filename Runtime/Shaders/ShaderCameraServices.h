// Runtime/Shaders/ShaderCameraServices.h
#pragma once
// What passes and camera-facing renderers read of the cameras and render settings above them: the
// scene's fog mode, the current camera's values a grab pass needs and its matrices. The cameras
// install their own; this default has no camera and no fog.
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace ShaderLang {

class ShaderCameraServices {
public:
    virtual ~ShaderCameraServices() = default;

    // The fog mode when fog is on, else 0.
    virtual int32_t GetSceneFogMode() { return 0; }
    virtual bool HasCurrentCamera() { return false; }
    // The current camera's viewport in pixels, zero origin.
    virtual void GetScreenViewportSize(float& width, float& height) {
        width = 0.0f;
        height = 0.0f;
    }
    // Whether the camera's current render is HDR.
    virtual bool IsRenderingHDR() { return false; }
    // The camera's render rectangle rounded to whole pixels: x, y, width, height.
    virtual void GetRenderRectangleInPixels(int32_t rect[4]) { rect[0] = rect[1] = rect[2] = rect[3] = 0; }
    virtual Orvex::Matrix4x4f GetProjectionMatrix() { return Orvex::Matrix4x4f().SetIdentity(); }
    // The current camera's world-to-camera and camera-to-world matrices; false without a camera.
    virtual bool GetCurrentCameraMatrices(Orvex::Matrix4x4f& /*worldToCamera*/, Orvex::Matrix4x4f& /*cameraToWorld*/) {
        return false;
    }
};

} // namespace ShaderLang
