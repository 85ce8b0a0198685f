// Rotation quaternion (x, y, z, w), w the scalar part; q and -q are the same rotation.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Quaternionf {
    float x, y, z, w;

    constexpr Quaternionf() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }

    static const Quaternionf identity;
};

inline constexpr Quaternionf Quaternionf::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Hamilton product: a·b rotates by b first.
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Quaternionf operator-(const Quaternionf& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}
inline Quaternionf operator*(const Quaternionf& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

inline float Dot(const Quaternionf& a, const Quaternionf& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline Quaternionf Conjugate(const Quaternionf& q) {
    return {-q.x, -q.y, -q.z, q.w};
}
inline float Magnitude(const Quaternionf& q) {
    return std::sqrt(Dot(q, q));
}
inline Quaternionf Normalize(const Quaternionf& q) {
    return q * (1.0f / Magnitude(q));
}

// q = qy·qx·qz: about z first, then x, then y, all about the fixed axes.
Quaternionf EulerToQuaternion(const Vector3f& angles);
// Angles in [-1e-4, 2π - 1e-4]; in the gimbal cases z is folded into y.
Vector3f QuaternionToEuler(const Quaternionf& q);
// Shorter-arc interpolation; t is not clamped, so it extrapolates outside [0, 1].
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);
float QuaternionAngle(const Quaternionf& a, const Quaternionf& b);

} // namespace Orvex
