// Runtime/Core/Math/LightVolumeGeometry.h
#pragma once
// Solid geometry of shadows and light culling beyond the box tests: frustum corners and slices, the
// spot pyramid, convex polygon clipping, the screen bounds of a clipped light volume, the frustum
// hull inside the scene bounds and bounding spheres. Pure functions; work areas on the stack.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

struct Matrix4x4f;

// Corners in ring order: the near face (-1,-1), (+1,-1), (+1,+1), (-1,+1), then the far face.
void GetFrustumCornersFromMatrix(const Matrix4x4f& inverseViewProjection, Vector3f corners[8]);
void InterpolateFrustumCorners(const Vector3f corners[8], float nearFraction, float farFraction,
                               Vector3f out[8]);
// The apex, then the far face's corners in ring order.
void GetSpotLightPyramid(float range, float cotangent, const Matrix4x4f& lightToWorld, Vector3f points[5]);

// Where clipped vertices and plane points go, how many fit, and whether a result was cut off.
struct ClipArea {
    Vector3f* points;
    int capacity;
    bool overflowed = false;
};

// One plane of a convex polygon; vertices on the plane are inside. Cut points are appended to the
// plane-point list, whose count spans calls. A result that would pass an area's capacity (or 255)
// is cut off there with an error. True when anything is left.
bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                             ClipArea& out, uint8_t& planePointCount, ClipArea& planePoints);

// Clips each polygon by the plane, projects what is left and grows bounds; x and y end in -1..1.
void CalculateClippedProjectedBounds(const Vector3f* points, const uint8_t* vertexCounts, int polygonCount,
                                     const Plane& clipPlane, const Matrix4x4f& matrix, MinMaxAABB& bounds);

// The frustum's part inside the box, each vertex followed by where it leaves the box going
// against the direction; the list is left as it was when nothing of the frustum is inside.
void CalculateFrustumHullInBox(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                               DynamicArray<Vector3f>& points);

void FrustumCornersBoundingSphere(const Vector3f corners[8], Vector3f& centre, float& radius);
// Coplanar points give a centre and radius that are not finite.
void CircumsphereOfFourPoints(const Vector3f points[4], Vector3f& centre, float& radius);

} // namespace Orvex
