// Platform/OcclusionKit/OcclusionFrustum.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Plane.h"

#include <cstdint>

namespace Orvex {

// The view a query sees through: the world-to-clip matrix and eye position, and the clipping
// planes a culling pass uses beyond the frustum's own six.
struct OcclusionFrustum {
    static constexpr int32_t kMaxClipPlanes = 4;

    Matrix4x4f worldToClip;
    Vector3f position;
    Plane clipPlanes[kMaxClipPlanes];
    int32_t clipPlaneCount = 0;
};

} // namespace Orvex
