/*
 * Builds, combines, inverts and converts 3x3 matrices that act on column vectors. The setters
 * overwrite the whole matrix and return it, so calls can be chained. Inversion goes through the
 * 4x4 routine, and the conversions to a quaternion or Euler angles expect a pure rotation.
 * Functions that can meet unusable or ambiguous input say so in a bool, which callers need to
 * check.
 */
#include "Runtime/Core/Math/Matrix3x3.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace {

constexpr float kFloatPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Compared with the sine of the x angle, so the special cases begin at about 87.4 degrees.
constexpr float kGimbalLimit = 0.999f;
constexpr float kUsableLength = 1e-5f;

void SetColumns(Matrix3x3f& m, const Vector3f& x, const Vector3f& y, const Vector3f& z) {
    const Vector3f* columns[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m.Get(r, c) = (*columns[c])[r];
}

// Brings an angle into [-1e-4, 2π - 1e-4].
float FoldAngle(float angle) {
    // Adds or removes one turn at most, enough for the results of asin and atan2. A small negative
    // such as -5e-5 is kept, so that rounding noise around 0 does not turn into almost a full
    // turn.
    if (angle < -1e-4f)
        return angle + kTwoPi;
    if (angle > 6.2830853f)
        return angle - kTwoPi;
    return angle;
}

} // namespace

Matrix3x3f& Matrix3x3f::SetIdentity() {
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero() {
    std::fill(m_Data, m_Data + 9, 0.0f);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale) {
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    // The vectors go in as columns, and the transpose then makes them the rows.
    SetColumns(*this, a, b, c);
    return Transpose();
}

// The axis must have unit length and the angle is in radians. A quarter turn about z gives c = 0
// and s = 1, so the first column is (0, 1, 0): x turns to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = c + t * x * x;
    Get(1, 1) = c + t * y * y;
    Get(2, 2) = c + t * z * z;
    Get(1, 0) = t * x * y + s * z;
    Get(0, 1) = t * x * y - s * z;
    Get(2, 0) = t * x * z - s * y;
    Get(0, 2) = t * x * z + s * y;
    Get(2, 1) = t * y * z + s * x;
    Get(1, 2) = t * y * z - s * x;
    return *this;
}

// Both vectors must have unit length, since their dot product is read as the cosine of the angle.
Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to) {
    const float e = Dot(from, to);
    float rows[3][3];
    if (e > 0.999999) {
        return SetIdentity();
    } else if (e < -0.999999) {
        // For opposite vectors the cross product vanishes, so a half turn about some axis n
        // perpendicular to from is used, as 2·n·nᵀ - I. The choice of u avoids a near-zero vector:
        // from = (1, 0, 0) gives u = (0, 0, 1), n = (0, 1, 0) and the diagonal -1, 1, -1.
        const bool nearXAxis =
            static_cast<double>(from.y) * from.y + static_cast<double>(from.z) * from.z < 1e-6;
        const Vector3f u = nearXAxis ? Vector3f(-from.z, 0.0f, from.x) : Vector3f(0.0f, from.z, -from.y);
        const Vector3f n = Normalize(Cross(u, from));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rows[r][c] = 2.0f * n[r] * n[c] - (r == c ? 1.0f : 0.0f);
    } else {
        const Vector3f v = Cross(from, to);
        // Needs no trigonometry; the branch above keeps 1 + e away from 0.
        const float h = 1.0f / (1.0f + e);
        const float hvx = h * v.x, hvz = h * v.z;
        const float hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
        rows[0][0] = e + hvx * v.x;
        rows[0][1] = hvxy - v.z;
        rows[0][2] = hvxz + v.y;
        rows[1][0] = hvxy + v.z;
        rows[1][1] = e + h * v.y * v.y;
        rows[1][2] = hvyz - v.x;
        rows[2][0] = hvxz - v.y;
        rows[2][1] = hvyz + v.x;
        rows[2][2] = e + hvz * v.z;
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Get(r, c) = rows[r][c];
    return *this;
}

Matrix3x3f& Matrix3x3f::MultiplyBy(const Matrix3x3f& other) {
    // Built aside because other may be this same matrix. In the product, other is applied to a
    // vector first.
    Matrix3x3f product;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            product.Get(r, c) =
                Get(r, 0) * other.Get(0, c) + Get(r, 1) * other.Get(1, c) + Get(r, 2) * other.Get(2, c);
    return *this = product;
}

Matrix3x3f& Matrix3x3f::Transpose() {
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert() {
    Matrix4x4f embedded = Matrix4x4FromMatrix3x3(*this);
    // The 4x4 result is copied back even when this returns false, so the old contents are lost
    // either way.
    const bool inverted = InvertMatrix4x4Full(embedded, embedded);
    *this = Matrix3x3FromMatrix4x4(embedded);
    return inverted;
}

bool Matrix3x3f::InvertTranspose() {
    // The transpose happens whether or not the inversion succeeded.
    const bool inverted = Invert();
    Transpose();
    return inverted;
}

Matrix3x3f Matrix3x3FromMatrix4x4(const Matrix4x4f& m) {
    Matrix3x3f out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = m.Get(r, c);
    return out;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out) {
    // Expects a unit quaternion. q and -q give the same matrix, as every term multiplies two
    // components.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    out.Get(0, 0) = 1.0f - (yy + zz);
    out.Get(1, 0) = xy + wz;
    out.Get(2, 0) = xz - wy;
    out.Get(0, 1) = xy - wz;
    out.Get(1, 1) = 1.0f - (xx + zz);
    out.Get(2, 1) = yz + wx;
    out.Get(0, 2) = xz + wy;
    out.Get(1, 2) = yz - wx;
    out.Get(2, 2) = 1.0f - (xx + yy);
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m) {
    float q[4]; // x, y, z, w
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation the trace is 4w² - 1, so here |w| is above 0.5 and s, which is 2|w|, is large
    // enough to divide by. The identity gives trace 3, s = 2 and w = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        q[3] = s * 0.5f;
        q[0] = (m.Get(2, 1) - m.Get(1, 2)) * k;
        q[1] = (m.Get(0, 2) - m.Get(2, 0)) * k;
        q[2] = (m.Get(1, 0) - m.Get(0, 1)) * k;
    } else {
        // With a small w, the largest diagonal element picks the component to divide by. A half
        // turn about x has the diagonal 1, -1, -1, so i = 0, s = 2, x = 1 and w = 0.
        int i = m.Get(1, 1) > m.Get(0, 0) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = (i + 1) % 3, k = (j + 1) % 3;
        const float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        const float h = 0.5f / s;
        q[i] = s * 0.5f;
        q[3] = (m.Get(k, j) - m.Get(j, k)) * h;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * h;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * h;
    }
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    return {q[0] / length, q[1] / length, q[2] / length, q[3] / length};
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& angles) {
    // This element is -sin(x) for a rotation that turns about z first, then x, then y.
    const float v = m.Get(1, 2);
    bool regular = false;
    if (v > -kGimbalLimit && v < kGimbalLimit) {
        angles = {std::asin(-v), std::atan2(m.Get(0, 2), m.Get(2, 2)), std::atan2(m.Get(1, 0), m.Get(1, 1))};
        regular = true;
    } else if (v <= -kGimbalLimit) {
        // At x = 90 degrees, y and z turn about the same axis and only y - z can be read, so z is
        // set to 0 and y takes it all. The last branch does the same with y + z at 270 degrees.
        angles = {kFloatPi * 0.5f, std::atan2(m.Get(0, 1), m.Get(0, 0)), 0.0f};
    } else {
        angles = {4.712389f, std::atan2(-m.Get(0, 1), m.Get(0, 0)), 0.0f};
    }
    for (int i = 0; i < 3; ++i)
        angles[i] = FoldAngle(angles[i]);
    return regular;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out) {
    const float forwardLength = Magnitude(forward);
    // A forward too short to normalise yields the identity and false, as does an up that is near
    // zero or parallel to forward.
    if (forwardLength < kUsableLength) {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = forward / forwardLength;
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < kUsableLength) {
        out.SetIdentity();
        return false;
    }
    x = x / xLength;
    const Vector3f y = Cross(z, x);
    // This failure leaves out unchanged, whereas the two above set it to the identity.
    if (std::fabs(Dot(y, y) - 1.0f) >= 1e-6f)
        return false;
    SetColumns(out, x, y, z);
    return true;
}

} // namespace Orvex
