// Runtime/Camera/Shadows/ShadowCullPlanes.h
#pragma once
// The convex volume from which light can reach the shadowed part of a frustum: the frustum planes
// that face the light plus silhouette planes along the edges between facing and averted ones.
#include "Runtime/Core/Math/FrustumPlanes.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Renderers/SceneCullingParameters.h"

#include <cstdint>

namespace Orvex {

struct Matrix4x4f;
class Transform;

struct ShadowCullPlanes {
    Plane planes[SceneCullingParameters::kMaxCullingPlanes];
    int32_t count = 0;
};

// Where the frustum comes from: its inward planes (left, right, bottom, top, near, far), the
// matrix that takes its clip space to the world, and the scales that pull its near and far
// corners towards the camera.
struct ShadowFrustum {
    const Plane* planes;
    const Matrix4x4f* clipToWorld;
    Vector3f cameraPosition;
    float nearScale;
    float farScale;
};

// The light as the planes see it: for a directional light (type 1) the direction it travels,
// for any other its position.
struct ShadowCullLight {
    int32_t type;
    Vector3f vector;
};

// Flagged planes are left out; flagged near or far planes give no silhouettes either.
void CalculateShadowCullPlanes(const ShadowFrustum& frustum, const ShadowCullLight& light, ShadowCullPlanes& out,
                               const bool skip[kPlaneCount]);
// The plane through the edge where planes a and b meet (c names its direction) and the light,
// facing the frustum; false when the edge and light give no plane.
bool CalculateSilhouettePlane(const ShadowFrustum& frustum, int32_t a, int32_t b, int32_t c,
                              const ShadowCullLight& light, Plane& out);
// Every plane considered; the light vector from the light's transform.
void SetupShadowCullPlanes(const ShadowFrustum& frustum, int32_t lightType, const Transform& lightTransform,
                           ShadowCullPlanes& out);

} // namespace Orvex
