/*
 * Grows, merges and transforms axis-aligned boxes, held either as centre and half-size or as
 * minimum and maximum corners. Growing a box works on its corners and converts back through
 * FromMinMax. Most transforms map the centre as a point and the extent through absolute matrix
 * entries; the by-corners one maps all eight corners instead.
 */
#include "Runtime/Core/Math/AABB.h"

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"

#include <cmath>

namespace Orvex {
namespace {

// Each output axis sums the absolute contributions of the input axes, which is the reach of the
// farthest corner; without fabs, opposite signs would cancel. Row (0, -1, 0) with extent (1, 2, 3)
// gives 2.
template <class Matrix>
Vector3f TransformExtent(const Matrix& m, const Vector3f& e) {
    Vector3f out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    return out;
}

AABB FromMinMax(const MinMaxAABB& box) {
    return {(box.m_Max + box.m_Min) * 0.5f, (box.m_Max - box.m_Min) * 0.5f};
}

} // namespace

bool AABB::IsInside(const Vector3f& point) const {
    for (int i = 0; i < 3; ++i)
        if (point[i] < m_Center[i] - m_Extent[i] || point[i] > m_Center[i] + m_Extent[i])
            return false;
    return true;
}

void AABB::Encapsulate(const Vector3f& point) {
    Vector3f min = GetMin();
    Vector3f max = GetMax();
    for (int i = 0; i < 3; ++i) {
        if (point[i] < min[i])
            min[i] = point[i];
        if (max[i] < point[i])
            max[i] = point[i];
    }
    *this = FromMinMax(MinMaxAABB(min, max));
}

void GetAABBCorners(const AABB& box, Vector3f corners[8]) {
    const Vector3f min = box.GetMin();
    const Vector3f max = box.GetMax();
    for (int k = 0; k < 8; ++k)
        corners[k] = {(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z};
}

// Runs around the low-z face, then the high-z face, so corners i and i + 4 share an edge.
// GetAABBCorners orders by index bits instead: index 2 has maximum x here but minimum x there.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]) {
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    for (int face = 0; face < 2; ++face) {
        const float z = face ? hi.z : lo.z;
        Vector3f* ring = corners + face * 4;
        ring[0] = {lo.x, lo.y, z};
        ring[1] = {hi.x, lo.y, z};
        ring[2] = {hi.x, hi.y, z};
        ring[3] = {lo.x, hi.y, z};
    }
}

MinMaxAABB MergeMinMaxBounds(const MinMaxAABB& a, const MinMaxAABB& b) {
    MinMaxAABB result;
    if (!a.IsEmpty())
        result = a;
    // When a is empty, b is added to a default-constructed box, which therefore has to start out
    // empty.
    if (!b.IsEmpty()) {
        result.Encapsulate(b.m_Max);
        result.Encapsulate(b.m_Min);
    }
    return result;
}

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out) {
    out = {m.MultiplyPoint3(box.m_Center), TransformExtent(m, box.m_Extent)};
}

void TransformAABBByCorners(const AABB& box, const Matrix4x4f& m, AABB& out) {
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    MinMaxAABB bounds;
    for (const Vector3f& corner : corners)
        bounds.Encapsulate(m.MultiplyPoint3(corner));
    out = FromMinMax(bounds);
}

void TransformAABBByPose(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out) {
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    out = {position + r.MultiplyVector3(box.m_Center), TransformExtent(r, box.m_Extent)};
}

// Subtracts the position before rotating back; the conjugate is the inverse only for a unit
// quaternion. Extents do not round-trip: at 45 degrees about z, x and y extents of 1 become about
// 1.41, then 2.
void InverseTransformAABBByPose(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                AABB& out) {
    Matrix3x3f r;
    QuaternionToMatrix3x3(Conjugate(rotation), r);
    out = {r.MultiplyVector3(box.m_Center - position), TransformExtent(r, box.m_Extent)};
}

} // namespace Orvex
