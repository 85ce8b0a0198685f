/*
 * Answers overlap and hit questions with closed formulas, on boxes held as a centre and
 * half-sizes. Box pairs share one per-axis comparison, plane sets compare the centre's signed
 * distance with the box's half-size along the normal, and ray tests solve for t in units of the
 * direction's length. The short overloads and the box-record test convert their input and forward
 * to the fuller forms. Nothing is kept between calls.
 */
#include "Runtime/Core/Math/Intersection.h"

#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Math/Sphere.h"

#include <cmath>

namespace Orvex {
namespace {

// An absolute limit: the values compared with it grow with the direction and, for triangles, with
// both edges, so scale decides what counts as parallel.
constexpr float kParallelEpsilon = 1e-6f;

// Projected half-size of the box on the plane normal.
float ProjectedRadius(const Vector3f& n, const Vector3f& e) {
    // Equals the farthest reach of any corner along n. Normal (0.6, 0.8, 0) and half-sizes (1, 2,
    // 3) give 0.6 + 1.6 + 0 = 2.2.
    return (std::fabs(n.x) * e.x + std::fabs(n.y) * e.y) + std::fabs(n.z) * e.z;
}

template <class Within>
bool AxesOverlap(const AABB& a, const AABB& b, Within within) {
    // One separated axis is enough to rule out overlap. A NaN distance fails either comparison and
    // so counts as separated.
    for (int i = 0; i < 3; ++i)
        if (!within(std::fabs(b.m_Center[i] - a.m_Center[i]), a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

} // namespace

float SqrDistancePointAABB(const Vector3f& point, const AABB& box) {
    const Vector3f d = point - box.m_Center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float e = box.m_Extent[i];
        // Only axes on which the point is outside add to the sum. With half-sizes of 1 and d = (3,
        // 0, -2) the result is 4 + 0 + 1 = 5.
        if (d[i] < -e) {
            const float outside = d[i] + e;
            sum += outside * outside;
        } else if (d[i] > e) {
            const float outside = d[i] - e;
            sum += outside * outside;
        }
    }
    return sum;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b) {
    return AxesOverlap(a, b, [](float distance, float reach) { return distance < reach; });
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b) {
    return AxesOverlap(a, b, [](float distance, float reach) { return distance <= reach; });
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere) {
    // Strict, so a sphere that just touches the box does not intersect, and one of radius 0 never
    // does, even inside it.
    return SqrDistancePointAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count) {
    const Vector3f& c = box.m_Center;
    for (int i = 0; i < count; ++i) {
        const Vector3f& n = planes[i].m_Normal;
        const float distance = (n.x * c.x + n.y * c.y) + (n.z * c.z + planes[i].m_Distance);
        // The sum is the signed distance of the corner farthest along the normal; below 0 the
        // whole box is behind. A box outside the volume but not wholly behind any single plane
        // still passes, and a count of 0 passes everything.
        if (distance + ProjectedRadius(n, box.m_Extent) < 0.0f)
            return false;
    }
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]) {
    return IntersectAABBPlanes(box, planes, 6);
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t mask) {
    const Vector3f& c = box.m_Center;
    // Bounded by the mask's width: with bit 31 set, `bit <= mask` alone would hold for ever once
    // the bit shifts out.
    uint32_t bit = 1;
    // The loop also ends after the highest set bit, so later planes are not read. Mask 5 tests
    // planes 0 and 2 and stops at bit 8; mask 0 returns true without reading a plane.
    for (int i = 0; i < 32 && bit <= mask; ++i, bit <<= 1) {
        if (!(mask & bit))
            continue;
        const Vector3f& n = planes[i].m_Normal;
        const float distance = planes[i].m_Distance + ((n.x * c.x + n.y * c.y) + n.z * c.z);
        if (distance + ProjectedRadius(n, box.m_Extent) < 0.0f)
            return false;
    }
    return true;
}

float DistancePointOutsidePlanes(const Vector3f& point, const Plane* planes, int count) {
    float best = -HUGE_VALF;
    for (int i = 0; i < count; ++i) {
        const float e = planes[i].GetDistanceToPoint(point);
        // Keeps the negative distance closest to 0: for -5, 2 and -1 the result is 1.
        if (e > best && e < 0.0f)
            best = e;
    }
    return best == -HUGE_VALF ? 0.0f : -best;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar) {
    float tMin = -HUGE_VALF;
    float tMax = HUGE_VALF;
    for (int i = 0; i < 3; ++i) {
        // A zero component makes this infinite. An origin strictly between the two sides then gets
        // the range -inf to +inf, which narrows nothing.
        const float inverse = 1.0f / ray.m_Direction[i];
        const float offset = box.m_Center[i] - ray.m_Origin[i];
        const float t1 = inverse * (offset - box.m_Extent[i]);
        const float t2 = inverse * (offset + box.m_Extent[i]);
        const float lo = t2 < t1 ? t2 : t1;
        const float hi = t2 < t1 ? t1 : t2;
        if (hi < tMax)
            tMax = hi;
        if (lo > tMin)
            tMin = lo;
        // The ray misses when the axis ranges share no t, or when the shared range ends behind the
        // origin.
        if (tMin > tMax || tMax < 0.0f)
            return false;
    }
    tNear = tMin;
    tFar = tMax;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear) {
    float tFar;
    return IntersectRayAABB(ray, box, tNear, tFar);
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& t) {
    const Vector3f e1 = b - a;
    const Vector3f e2 = c - a;
    // Solves for the hit as a + u·e1 + v·e2, where u >= 0, v >= 0 and u + v <= 1 hold inside the
    // triangle. The sign of det tells the side and is ignored.
    const Vector3f p = Cross(ray.m_Direction, e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < kParallelEpsilon)
        return false;
    const float inverse = 1.0f / det;
    const Vector3f s = ray.m_Origin - a;
    const float u = inverse * Dot(s, p);
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = inverse * Dot(ray.m_Direction, q);
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float hit = inverse * Dot(e2, q);
    // Written as a negation so that a NaN is rejected too.
    if (!(hit >= 0.0f))
        return false;
    t = hit;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    float t;
    return IntersectRayTriangle(ray, a, b, c, t);
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    return 0.5f * Magnitude(Cross(b - a, c - a));
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t) {
    const float denominator = Dot(plane.m_Normal, ray.m_Direction);
    if (std::fabs(denominator) < kParallelEpsilon)
        return false;
    // For the plane y = 2 (normal (0, 1, 0), distance -2), an origin at y = 5 and direction (0,
    // -1, 0), t is (-5 + 2) / -1 = 3.
    t = (-Dot(plane.m_Normal, ray.m_Origin) - plane.m_Distance) / denominator;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& point) {
    const Vector3f direction = p1 - p0;
    const float denominator = Dot(plane.m_Normal, direction);
    if (std::fabs(denominator) < kParallelEpsilon)
        return false;
    // The direction is not normalised, so t runs from 0 at p0 to 1 at p1.
    const float t = (-Dot(plane.m_Normal, p0) - plane.m_Distance) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    point = p0 + direction * t;
    return true;
}

bool IntersectBoundsWithAnyAABB(const BoxRecord& record, const AABB* boxes, int count) {
    // Half the diagonal, still signed: min 4 and max 2 give -1, hence the centre 3, and Abs turns
    // the half-size into 1.
    const Vector3f extent = (record.m_Bounds.m_Max - record.m_Bounds.m_Min) * 0.5f;
    const AABB bounds(record.m_Bounds.m_Min + extent, Abs(extent));
    for (int i = 0; i < count; ++i)
        if (IntersectAABBAABBInclusive(bounds, boxes[i]))
            return true;
    return false;
}

MinMaxAABB CalculateBoundsOfBoxRecords(const BoxRecord* records, int count) {
    // A count of 0 returns the default-constructed bounds.
    MinMaxAABB bounds;
    for (int i = 0; i < count; ++i) {
        bounds.Encapsulate(records[i].m_Bounds.m_Min);
        bounds.Encapsulate(records[i].m_Bounds.m_Max);
    }
    return bounds;
}

} // namespace Orvex
