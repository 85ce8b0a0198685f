// Runtime/Camera/ShadowCullData.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

class Camera;

// What light culling reads of the camera for shadows: its view and the shadow distance. No device
// here renders shadow maps, so there is no shadow culling volume yet; the distance still decides
// which baked lights stay realtime.
struct ShadowCullData {
    Camera* camera = nullptr;
    Matrix4x4f worldToClip;
    Vector3f position;
    // Unit length.
    Vector3f viewDirection;
    float projectionNear = 0.0f;
    float farPlane = 0.0f;
    uint32_t cullingMask = 0;
    // The quality level's shadow distance, at most the far plane.
    float shadowDistance = 0.0f;
};

// Fills the record from the camera as it is now.
void PrepareShadowCullData(Camera& camera, ShadowCullData& out);

} // namespace Orvex
