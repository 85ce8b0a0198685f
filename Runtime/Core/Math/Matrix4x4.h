// 4x4 matrix, column-major (element (r, c) at c·4 + r), acting on column vectors: A·B applies B
// first and the translation is elements 12 to 14.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

#include <cstddef>

namespace Orvex {

struct Matrix3x3f;
struct Quaternionf;

struct Matrix4x4f {
    float m_Data[16];

    float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    float Get(int row, int column) const { return m_Data[column * 4 + row]; }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetBasisTransform(const Vector3f& origin, const Vector3f& xAxis, const Vector3f& yAxis,
                                  const Vector3f& zAxis);
    Matrix4x4f& CopyFrom(const float values[16]);

    // T(t)·R(q), T(t)·R(q)·S(s) and the inverse R(q)⁻¹·T(−t).
    Matrix4x4f& SetTR(const Vector3f& t, const Quaternionf& q);
    Matrix4x4f& SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s);
    Matrix4x4f& SetTRInverse(const Vector3f& t, const Quaternionf& q);

    // Vertical field of view in degrees.
    Matrix4x4f& SetPerspective(float fovy, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    // The third argument is the top, unlike SetOrtho.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    // this = this · other; other may be this.
    Matrix4x4f& MultiplyBy(const Matrix4x4f& other);
    // this = this · S(v) and this = this · T(v).
    Matrix4x4f& Scale(const Vector3f& v);
    Matrix4x4f& Translate(const Vector3f& v);
    Matrix4x4f& Transpose();

    bool IsIdentity(float tolerance) const;
    static bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance);
    double GetDeterminant() const;

    Vector3f GetPosition() const { return {m_Data[12], m_Data[13], m_Data[14]}; }
    // Affine: the fourth row is not used.
    Vector3f MultiplyPoint3(const Vector3f& p) const {
        return {m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z + m_Data[12],
                m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z + m_Data[13],
                m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z + m_Data[14]};
    }
    Vector3f MultiplyVector3(const Vector3f& v) const {
        return {m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z};
    }
};

Matrix4x4f Matrix4x4FromMatrix3x3(const Matrix3x3f& m);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);

// out = a · b with both fourth rows taken as (0, 0, 0, 1).
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// Only exact zero pivots fail; m and out may be the same matrix. On failure out is zero.
bool InvertMatrix4x4Full(const Matrix4x4f& m, Matrix4x4f& out);
// For a fourth row of (0, 0, 0, 1); fails (zero out) when det² < 1e-25.
bool InvertMatrix4x4Affine(const Matrix4x4f& m, Matrix4x4f& out);

// The matrix with its upper 3 x 3 multiplied by the factor.
Matrix4x4f ScaledBasis(const Matrix4x4f& matrix, float factor);

enum MatrixScaleClass { kMatrixNoScale = 0, kMatrixUniformScale = 1, kMatrixNonUniformScale = 2 };
// Mirroring is not detected; factor is the uniform scale, else 1.
MatrixScaleClass ClassifyMatrixScale(const Matrix4x4f& m, float& factor, float tolerance);

void TransformDirectionArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformPointArray3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformDirectionArrayStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                                    size_t outStride, size_t count);
void TransformPointArrayStrided3x4(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                                   size_t outStride, size_t count);

} // namespace Orvex
