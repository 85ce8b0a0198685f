/*
 * Converts between Euler angles in radians and quaternions, going back through a 3x3 matrix, and
 * interpolates and compares rotations given as unit quaternions.
 */
#include "Runtime/Core/Math/Quaternion.h"

#include "Runtime/Core/Math/Matrix3x3.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

Quaternionf EulerToQuaternion(const Vector3f& angles) {
    const float hx = angles.x * 0.5f, hy = angles.y * 0.5f, hz = angles.z * 0.5f;
    const Quaternionf qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternionf qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternionf qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return (qy * qx) * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    Vector3f angles;
    MatrixToEuler(m, angles);
    return angles;
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t) {
    float d = Dot(a, b);
    Quaternionf target = b;
    // Negating b keeps the rotation but takes the shorter arc.
    if (d < 0.0f) {
        target = -b;
        d = -d;
    }
    // Beyond this, under about 18 degrees between the quaternions, sin(angle) nears zero, so a
    // renormalized linear blend is used instead.
    if (d < 0.95f) {
        const float angle = std::acos(d);
        return (target * std::sin(t * angle) + a * std::sin((1.0f - t) * angle)) * (1.0f / std::sin(angle));
    }
    const Quaternionf blend = a + (target - a) * t;
    const float length = Magnitude(blend);
    return {blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}

float QuaternionAngle(const Quaternionf& a, const Quaternionf& b) {
    // The absolute value treats q and -q alike; the clamp keeps rounding above 1 out of acos.
    return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f));
}

} // namespace Orvex
