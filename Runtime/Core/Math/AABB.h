// Bounding boxes in the two forms the engine keeps: centre and half-size, and min/max corners.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Matrix4x4f;
struct Quaternionf;

struct AABB {
    Vector3f m_Center;
    // Expected non-negative; nothing enforces it.
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    // Faces belong to the box.
    bool IsInside(const Vector3f& point) const;
    void Encapsulate(const Vector3f& point);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }

    static const AABB zero;
};

inline constexpr AABB AABB::zero{Vector3f::zero, Vector3f::zero};

struct MinMaxAABB {
    Vector3f m_Min = Vector3f::infinity;
    Vector3f m_Max = -Vector3f::infinity;

    MinMaxAABB() = default;
    MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    // Empty when min is all +infinity or max all -infinity (exact comparison).
    bool IsEmpty() const { return m_Min == Vector3f::infinity || m_Max == -Vector3f::infinity; }
    // Per axis: min lowered, max raised; a not-a-number value changes neither.
    void Encapsulate(const Vector3f& point) {
        for (int i = 0; i < 3; ++i) {
            if (point[i] < m_Min[i])
                m_Min[i] = point[i];
            if (point[i] > m_Max[i])
                m_Max[i] = point[i];
        }
    }
};

// Corner k takes +x, +y, +z from bits 0, 1, 2 of k.
void GetAABBCorners(const AABB& box, Vector3f corners[8]);
// Ring order: the min-z face counter-clockwise from min, then the same four at max z. Differs from
// GetAABBCorners at corners 2/3 and 6/7.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]);
MinMaxAABB MergeMinMaxBounds(const MinMaxAABB& a, const MinMaxAABB& b);

// The matrix is treated as affine: its bottom row is ignored.
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformAABBByCorners(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformAABBByPose(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
void InverseTransformAABBByPose(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                AABB& out);

} // namespace Orvex
