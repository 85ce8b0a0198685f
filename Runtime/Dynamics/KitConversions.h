// Runtime/Dynamics/KitConversions.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

// The engine's vectors and rotations to the kit's and back.
inline Kit::Vec3 ToKit(const Vector3f& v) {
    return Kit::Vec3{v.x, v.y, v.z};
}

inline Vector3f FromKit(const Kit::Vec3& v) {
    return Vector3f(v.x, v.y, v.z);
}

inline Quaternionf FromKit(const Kit::Quat& q) {
    return Quaternionf(q.x, q.y, q.z, q.w);
}

inline Kit::Quat ToKit(const Quaternionf& q) {
    return Kit::Quat{q.x, q.y, q.z, q.w};
}

// A half turn about x, with the w that cos(pi / 2) gives in single precision: the kit's capsule,
// standing along its y axis, turned upside down.
inline constexpr Quaternionf kHalfTurnAboutX{1, 0, 0, -4.371139e-08f};

inline Kit::Mat34 PoseOf(const Vector3f& position, const Quaternionf& rotation) {
    Matrix3x3f matrix;
    QuaternionToMatrix3x3(rotation, matrix);
    Kit::Mat34 pose;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            pose.m[row][column] = matrix.Get(row, column);
    pose.t = ToKit(position);
    return pose;
}

// The pose applied to a point in its own frame.
inline Vector3f TransformByPose(const Kit::Mat34& pose, const Vector3f& p) {
    Vector3f result;
    for (int row = 0; row < 3; ++row)
        result[row] = pose.m[row][0] * p.x + pose.m[row][1] * p.y + pose.m[row][2] * p.z;
    return result + FromKit(pose.t);
}

// inverse(from) * to: the pose "to" seen from the frame "from".
inline Kit::Mat34 RelativePose(const Kit::Mat34& from, const Kit::Mat34& to) {
    Kit::Mat34 relative;
    const float d[3] = {to.t.x - from.t.x, to.t.y - from.t.y, to.t.z - from.t.z};
    float t[3] = {0, 0, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += from.m[k][row] * to.m[k][column];
            relative.m[row][column] = sum;
        }
        for (int k = 0; k < 3; ++k)
            t[row] += from.m[k][row] * d[k];
    }
    relative.t = Kit::Vec3{t[0], t[1], t[2]};
    return relative;
}

} // namespace Orvex
