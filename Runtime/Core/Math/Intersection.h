// Overlap and hit tests of boxes, spheres, planes, rays and triangles: pure functions that never
// log; degenerate input is answered by the formulas or the fixed 1e-6 thresholds.
#pragma once

#include "Runtime/Core/Math/AABB.h"

#include <cstdint>

namespace Orvex {

struct Plane;
struct Ray;
struct Sphere;

// The 3D physics code's 28-byte record: one word of its own, then the box.
struct BoxRecord {
    uint32_t m_Header;
    MinMaxAABB m_Bounds;
};
static_assert(sizeof(BoxRecord) == 28, "physics record layout");

// 0 inside or on the box.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box);

// Touching boxes do not intersect here, and do in the inclusive form.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);

// False as soon as the box lies wholly behind one plane; a straddling box passes.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count);
bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]);
// Tests plane i only where bit i of the mask is set.
bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t mask);
// How far the point lies behind the plane it is least far behind; 0 when in front of all.
float DistancePointOutsidePlanes(const Vector3f& point, const Plane* planes, int count);

// Slab test; near is negative from inside the box. Nothing is written on a miss.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear);
// Two-sided; a hit at t = 0 counts.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& t);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
// t is written whenever the ray is not parallel, also when the plane lies behind (result false).
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t);
// Both end points are included.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& point);

bool IntersectBoundsWithAnyAABB(const BoxRecord& record, const AABB* boxes, int count);
MinMaxAABB CalculateBoundsOfBoxRecords(const BoxRecord* records, int count);

} // namespace Orvex
