/*
 * Takes a snapshot of the camera for the shadow code of one cull: matrices, frustum planes,
 * bounding sphere and layer distances. The steps build on each other, since the projection test
 * needs the inverse matrix and the planes need the final matrix, the view direction and the shadow
 * range. The record keeps pointers to the camera, the replacement shader and the scene parameters,
 * so these must outlive its use.
 */
#include "Runtime/Camera/ShadowCullData.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Core/Math/LightVolumeGeometry.h"

#include <algorithm>

namespace Orvex {

namespace {

// A far corner further than this share of its edge from where a perspective from the camera
// position puts it marks a custom projection.
constexpr float kPlainProjectionTolerance = 0.01f;
constexpr float kDegenerateAxisLength = 1e-5f;

Vector3f CameraForward(Camera& camera) {
    Matrix4x4f cameraToWorld;
    camera.GetCameraToWorldMatrix(cameraToWorld);
    // The third column is the camera's backward axis, hence the negation below; the division
    // removes any scale.
    const Vector3f back(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(back);
    return length > kDegenerateAxisLength ? -(back / length) : -Vector3f::zero;
}

bool IsPlainProjection(const ShadowCullData& data) {
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(data.shadowClipToWorld, corners);
    // In a plain perspective each far corner is its near corner pushed away from the camera by far
    // / near: with 0.5 and 100, 200 times as far.
    const float scale = data.projectionFar / data.projectionNear;
    for (int i = 0; i < 4; ++i) {
        const Vector3f expected = data.cameraPosition + (corners[i] - data.cameraPosition) * scale;
        const float edge = SqrMagnitude(corners[i + 4] - corners[i]);
        // Both sides are squared, so 0.01 allows an offset of a tenth of the edge: 10 units for an
        // edge of 100.
        if (SqrMagnitude(expected - corners[i + 4]) > kPlainProjectionTolerance * edge)
            return false;
    }
    return true;
}

// Near and far become planes across the view axis: near at the near clip, far at the range.
void CalculateShadowFrustumPlanes(Camera& camera, ShadowCullData& data) {
    // Only the four side planes of this result last; near and far are replaced below.
    ExtractProjectionPlanes(data.shadowWorldToClip, data.shadowFrustumPlanes);
    const Vector3f& forward = data.viewDirection;
    data.baseDistance = Dot(forward, data.cameraPosition);
    // With the camera at 10 along its view axis, near 1 and range 50, the distances are -11 and
    // 60, so points from 11 to 60 along the axis lie inside both.
    data.shadowFrustumPlanes[kPlaneNear] = Plane{forward, -(data.baseDistance + camera.GetNear())};
    data.shadowFrustumPlanes[kPlaneFar] = Plane{-forward, data.baseDistance + data.shadowRange};
    std::copy(data.shadowFrustumPlanes, data.shadowFrustumPlanes + kPlaneCount, data.cameraFrustumPlanes);
    // The copy differs in its far plane alone, which moves from the shadow range to the far clip.
    data.cameraFrustumPlanes[kPlaneFar].m_Distance = data.baseDistance + camera.GetFar();
}

} // namespace

void SetupShadowCullData(Camera& camera, const Vector3f& cameraPosition, const ShadowReplacement& replacement,
                         const SceneCullingParameters* sceneParameters, ShadowCullData& out) {
    // Clears what an earlier cull left, including the cascade splits, which are not filled here.
    out = ShadowCullData();
    out.camera = &camera;
    const Rectf viewport = camera.GetScreenViewportRect();
    out.viewportWidth = viewport.width;
    out.viewportHeight = viewport.height;
    out.shadowRange = GetShadowRange(camera);
    out.viewDirection = CameraForward(camera);
    out.cameraPosition = cameraPosition;
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.shadowRangeRatio = out.shadowRange / out.projectionFar;
    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    out.shadowWorldToClip = out.cameraWorldToClip;
    InvertMatrix4x4Full(out.shadowWorldToClip, out.shadowClipToWorld);
    // Only the shadow matrices switch to the plain projection; cameraWorldToClip keeps the custom
    // one.
    if (!IsPlainProjection(out)) {
        Matrix4x4f projection;
        camera.CalculateProjectionMatrix(camera.GetNear(), camera.GetFar(), projection);
        out.shadowWorldToClip = projection.MultiplyBy(camera.GetWorldToCameraMatrix());
        InvertMatrix4x4Full(out.shadowWorldToClip, out.shadowClipToWorld);
    }
    CalculateShadowFrustumPlanes(camera, out);
    out.useSphere = CalculateShadowSphere(camera, out.sphereCentre, out.sphereRadius);
    out.sphereRadiusSquared = out.sphereRadius * out.sphereRadius;
    const float* distances = camera.GetLayerCullDistances();
    // Reads kLayerCount floats, so the camera's array must hold at least 32.
    std::copy(distances, distances + ShadowCullData::kLayerCount, out.layerCullDistances);
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    out.replacementShader = replacement.shader;
    out.replacementTag = replacement.tagID;
    out.hasReplacementTag = replacement.hasTag;
    out.sceneParameters = sceneParameters;
}

} // namespace Orvex
