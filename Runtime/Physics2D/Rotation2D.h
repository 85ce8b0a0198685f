// Runtime/Physics2D/Rotation2D.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cmath>

namespace Orvex {

// The turn about z that the 2D world sees of a 3D rotation.
inline float AngleAboutZ(const Quaternionf& q) {
    return 2.0f * std::atan2(q.z, q.w);
}

inline Quaternionf RotationAboutZ(float angle) {
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

// q · v · q⁻¹ for a unit quaternion.
inline Vector3f RotateVector(const Quaternionf& q, const Vector3f& v) {
    const Quaternionf rotated = q * Quaternionf(v.x, v.y, v.z, 0.0f) * Conjugate(q);
    return Vector3f(rotated.x, rotated.y, rotated.z);
}

} // namespace Orvex
