// Three-float vector: positions, directions, scales and box corners throughout the engine.
#pragma once

#include <cmath>

namespace Orvex {

struct Vector3f {
    float x, y, z;

    constexpr Vector3f() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    // Index 0 gives x, 1 gives y and every other value z, so the caller has to keep i within 0 to
    // 2. A wrong index quietly reads or writes z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    const float& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    Vector3f& operator+=(const Vector3f& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3f& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    // The transfer object sees x, y, z in this order and under these names; whatever it reads or
    // writes by order or name depends on both.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }

    // (+inf, +inf, +inf): the empty-box marker and the start of every min/max search.
    static const Vector3f infinity;
    static const Vector3f zero;
};

// Defined out here because the type is still incomplete inside its own body. As constexpr values
// both constants exist before any dynamic initialisation runs, so other statics may use them.
inline constexpr Vector3f Vector3f::infinity{HUGE_VALF, HUGE_VALF, HUGE_VALF};
inline constexpr Vector3f Vector3f::zero{0.0f, 0.0f, 0.0f};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3f operator-(const Vector3f& v) {
    return {-v.x, -v.y, -v.z};
}
inline Vector3f operator*(const Vector3f& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vector3f operator*(float s, const Vector3f& v) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vector3f operator/(const Vector3f& v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
// Exact comparison without tolerance: 0 equals -0, and a vector with a NaN component differs even
// from itself.
inline bool operator==(const Vector3f& a, const Vector3f& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(const Vector3f& a, const Vector3f& b) {
    return !(a == b);
}

inline float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped it
// gives (0, 0, -1). Parallel vectors give zero.
inline Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrMagnitude(const Vector3f& v) {
    return Dot(v, v);
}
inline float Magnitude(const Vector3f& v) {
    return std::sqrt(SqrMagnitude(v));
}
// The vector must not be zero, as 0 / 0 would fill the result with NaN. For example (3, 0, 4) has
// length 5 and becomes (0.6, 0, 0.8).
inline Vector3f Normalize(const Vector3f& v) {
    return v / Magnitude(v);
}
inline Vector3f Abs(const Vector3f& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// Componentwise product.
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

} // namespace Orvex
