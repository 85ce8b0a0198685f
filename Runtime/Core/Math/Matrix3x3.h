// 3x3 rotation/scale matrix, column-major (element (r, c) at c·3 + r), acting on column vectors.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Matrix4x4f;
struct Quaternionf;

struct Matrix3x3f {
    float m_Data[9];

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rows a, b and c.
    Matrix3x3f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // The axis is used as given, not normalized.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    // Rotation turning unit vector from into unit vector to, without trigonometry.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // this = this · other.
    Matrix3x3f& MultiplyBy(const Matrix3x3f& other);
    Matrix3x3f& Transpose();
    // False and the zero matrix when singular.
    bool Invert();
    // Transposes even after a failed inversion.
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const {
        return {m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z};
    }
};

Matrix3x3f Matrix3x3FromMatrix4x4(const Matrix4x4f& m);

// Not normalized first: a rotation only for a unit quaternion.
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);
// False in the gimbal cases (|m12| >= 0.999), where z is folded into y.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& angles);
// False with the identity when forward is too short or parallel to up; false with out unwritten
// when the basis is not orthonormal.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);

} // namespace Orvex
