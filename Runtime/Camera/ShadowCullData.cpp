#include "Runtime/Camera/ShadowCullData.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/QualityLevel.h"

#include <algorithm>

namespace Orvex {

void PrepareShadowCullData(Camera& camera, ShadowCullData& out) {
    out = ShadowCullData();
    out.camera = &camera;
    out.worldToClip = camera.GetWorldToClipMatrix();
    out.position = camera.GetPosition();
    Matrix4x4f cameraToWorld;
    camera.GetCameraToWorldMatrix(cameraToWorld);
    out.viewDirection =
        Normalize(-Vector3f(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2)));
    out.projectionNear = camera.GetProjectionNear();
    out.farPlane = camera.GetFar();
    out.cullingMask = camera.GetCullingMask();
    out.shadowDistance = std::min(GetCurrentQualityLevel().shadowDistance, camera.GetFar());
}

} // namespace Orvex
