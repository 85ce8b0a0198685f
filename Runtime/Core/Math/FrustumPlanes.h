// Runtime/Core/Math/FrustumPlanes.h
#pragma once
// The six planes bounding a view volume, taken from its world-to-clip matrix; cameras cull with
// them and the occlusion kit walks its portals through them.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Plane.h"

namespace Orvex {

enum FrustumPlane { kPlaneLeft, kPlaneRight, kPlaneBottom, kPlaneTop, kPlaneNear, kPlaneFar, kPlaneCount };
// Unit-normal planes facing into the volume, in FrustumPlane order.
void ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane planes[kPlaneCount]);

} // namespace Orvex
