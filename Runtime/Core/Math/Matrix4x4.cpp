/*
 * Builds, combines, inverts and applies column-major 4x4 transforms. The setters fill the object
 * and return it so that calls chain; the composed ones depend on order, because a quaternion is
 * expanded through its 3x3 form into a whole matrix before translation or scale is added. Products
 * and the affine inverse are formed in a local before being stored, so the destination may also be
 * an operand. Both inversions report failure by returning false with a zero matrix. The array
 * transforms share one loop over byte strides.
 */
#include "Runtime/Core/Math/Matrix4x4.h"

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Orvex {
namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void SetColumn(Matrix4x4f& m, int column, const Vector3f& v, float w) {
    m.Get(0, column) = v.x;
    m.Get(1, column) = v.y;
    m.Get(2, column) = v.z;
    m.Get(3, column) = w;
}

Vector3f GetColumn3(const Matrix4x4f& m, int column) {
    return {m.Get(0, column), m.Get(1, column), m.Get(2, column)};
}

// Determinant of the 3x3 taken from rows r and columns c of m, in double precision.
double Minor(const Matrix4x4f& m, const int r[3], const int c[3]) {
    // Elements are widened before they are multiplied, so the products and their differences are
    // not rounded to float.
    auto e = [&](int i, int j) { return static_cast<double>(m.Get(r[i], c[j])); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// When out is also the input matrix, a failed inversion therefore wipes the input.
bool FailInversion(Matrix4x4f& out) {
    out.SetZero();
    return false;
}

} // namespace

Matrix4x4f& Matrix4x4f::SetIdentity() {
    return CopyFrom(kIdentity);
}

Matrix4x4f& Matrix4x4f::SetZero() {
    std::fill(m_Data, m_Data + 16, 0.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale) {
    SetIdentity();
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& translation) {
    SetIdentity();
    SetColumn(*this, 3, translation, 1.0f);
    return *this;
}

// With orthonormal a, b and c this is the inverse of the rotation that has them as columns: a
// vector maps to its dot products with the three.
Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    SetIdentity();
    const Vector3f* rows[3] = {&a, &b, &c};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            Get(r, col) = (*rows[r])[col];
    return *this;
}

// The four column writes cover all 16 elements, so no reset is needed first. The axes are stored
// as given, and their lengths become the scale.
Matrix4x4f& Matrix4x4f::SetBasisTransform(const Vector3f& origin, const Vector3f& xAxis,
                                          const Vector3f& yAxis, const Vector3f& zAxis) {
    SetColumn(*this, 0, xAxis, 0.0f);
    SetColumn(*this, 1, yAxis, 0.0f);
    SetColumn(*this, 2, zAxis, 0.0f);
    SetColumn(*this, 3, origin, 1.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::CopyFrom(const float values[16]) {
    // memmove allows values to overlap m_Data.
    std::memmove(m_Data, values, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& t, const Quaternionf& q) {
    QuaternionToMatrix4x4(q, *this);
    // Has to follow the rotation, which overwrites the whole matrix, column 3 included.
    SetColumn(*this, 3, t, 1.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s) {
    SetTR(t, q);
    // Scaling columns multiplies by S on the right, so the scale acts before the rotation and the
    // translation stays as it was.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) *= s[c];
    return *this;
}

// The conjugate is the inverse rotation only for a unit q. Translate multiplies on the right, so
// -t is applied first and then rotated: for t = (1, 0, 0) and q a quarter turn about z, column 3
// becomes (0, 1, 0).
Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& t, const Quaternionf& q) {
    QuaternionToMatrix4x4(Conjugate(q), *this);
    return Translate(-t);
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovy, float aspect, float zNear, float zFar) {
    // Half the field of view in radians: 90 degrees gives 0.785 and a cotangent of 1.
    const float angle = ((fovy * 0.5f) / 360.0f) * 2.0f * 3.1415927f;
    const float cotangent = std::cos(angle) / std::sin(angle);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Replaces the square-aspect value just written by SetPerspectiveCotan, so it must come after
    // that call. At aspect 2 and cotangent 1 it is 0.5.
    m_Data[0] = cotangent / aspect;
    return *this;
}

// The view looks down -z and w becomes -z. After the divide the near plane lands on -1 and the far
// plane on 1: for planes 1 and 3 the z terms are -2 and -3, so z = -1 gives -1 / 1 and z = -3
// gives 3 / 3.
Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar) {
    SetZero();
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[14] = 2.0f * zNear * zFar / (zNear - zFar);
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear,
                                   float zFar) {
    SetZero();
    m_Data[0] = 2.0f * zNear / (right - left);
    // The off-centre shift sits in column 2, so it grows with z and survives the divide by w = -z.
    // With left -1, right 3 and near 1, x = 3 at z = -1 gives 1.5 - 0.5 = 1.
    m_Data[8] = (left + right) / (right - left);
    m_Data[5] = 2.0f * zNear / (top - bottom);
    m_Data[9] = (top + bottom) / (top - bottom);
    m_Data[10] = -(zNear + zFar) / (zFar - zNear);
    m_Data[14] = -2.0f * zNear * zFar / (zFar - zNear);
    m_Data[11] = -1.0f;
    return *this;
}

// Here w stays 1, so the shifts go in column 3 instead of column 2. Depth maps as in the
// perspective case: planes 1 and 3 give z' = -z - 2, hence -1 and 1.
Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
    SetZero();
    m_Data[0] = 2.0f / (right - left);
    m_Data[12] = -(left + right) / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[13] = -(bottom + top) / (top - bottom);
    m_Data[10] = -2.0f / (zFar - zNear);
    m_Data[14] = -(zNear + zFar) / (zFar - zNear);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyBy(const Matrix4x4f& other) {
    Matrix4x4f product;
    MultiplyMatrices4x4(*this, other, product);
    return *this = product;
}

// Row 3 is scaled too, which keeps this a true product with S(v) for projections as well.
Matrix4x4f& Matrix4x4f::Scale(const Vector3f& v) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            Get(r, c) *= v[c];
    return *this;
}

// Adds the first three columns weighted by v to column 3. Those columns are only read, so the
// update can run in place.
Matrix4x4f& Matrix4x4f::Translate(const Vector3f& v) {
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * v.x + Get(r, 1) * v.y + Get(r, 2) * v.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose() {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

bool Matrix4x4f::IsIdentity(float tolerance) const {
    Matrix4x4f identity;
    identity.SetIdentity();
    return CompareApproximately(*this, identity, tolerance);
}

bool Matrix4x4f::CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < tolerance))
            return false;
    return true;
}

// Expands along row 0 with alternating signs. For c = 1 the minor uses rows 1 to 3 and columns 0,
// 2 and 3, and its term is subtracted.
double Matrix4x4f::GetDeterminant() const {
    double determinant = 0.0;
    double sign = 1.0;
    for (int c = 0; c < 4; ++c) {
        int rows[3] = {1, 2, 3};
        int columns[3];
        for (int i = 0, k = 0; i < 4; ++i)
            if (i != c)
                columns[k++] = i;
        determinant += sign * static_cast<double>(Get(0, c)) * Minor(*this, rows, columns);
        sign = -sign;
    }
    return determinant;
}

Matrix4x4f Matrix4x4FromMatrix3x3(const Matrix3x3f& m) {
    Matrix4x4f out;
    out.SetIdentity();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = m.Get(r, c);
    return out;
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out) {
    Matrix3x3f rotation;
    QuaternionToMatrix3x3(q, rotation);
    out = Matrix4x4FromMatrix3x3(rotation);
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out) {
    Matrix4x4f product;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            float sum = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
            // b's element (3, 3) counts as 1, so a's translation enters in the last column alone.
            if (c == 3)
                sum += a.Get(r, 3);
            product.Get(r, c) = sum;
        }
        product.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    out = product;
}

// Gaussian elimination on the matrix beside the identity, with partial pivoting. The input is
// copied first and out is written at the end, which is what lets them be the same matrix.
bool InvertMatrix4x4Full(const Matrix4x4f& m, Matrix4x4f& out) {
    // Each row: four matrix elements, then the matching identity row.
    float rows[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            rows[r][c] = m.Get(r, c);
            rows[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
    // Rows are exchanged through these pointers, without moving their contents.
    float* row[4] = {rows[0], rows[1], rows[2], rows[3]};

    for (int k = 0; k < 3; ++k) {
        // Carries the largest magnitude in column k up to row k by neighbour swaps: 1, 0, 4, 2
        // becomes 4, 1, 0, 2.
        for (int i = 3; i > k; --i)
            if (std::fabs(row[i][k]) > std::fabs(row[i - 1][k]))
                std::swap(row[i], row[i - 1]);
        const float pivot = row[k][k];
        if (pivot == 0.0f)
            return FailInversion(out);
        for (int i = k + 1; i < 4; ++i) {
            const float factor = row[i][k] / pivot;
            // Starts right of the pivot: the entries below it keep stale values, which no later
            // step reads.
            for (int j = k + 1; j < 4; ++j)
                row[i][j] -= factor * row[k][j];
            for (int j = 4; j < 8; ++j)
                if (row[k][j] != 0.0f)
                    row[i][j] -= factor * row[k][j];
        }
    }
    if (row[3][3] == 0.0f)
        return FailInversion(out);

    // Back substitution from the last row up. A row's right half must be divided by its pivot
    // before it is subtracted from the rows above; the left half is left unreduced, and the right
    // half ends as the inverse.
    for (int k = 3; k >= 0; --k) {
        for (int j = 4; j < 8; ++j)
            row[k][j] /= row[k][k];
        for (int i = 0; i < k; ++i)
            for (int j = 4; j < 8; ++j)
                row[i][j] -= row[k][j] * row[i][k];
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = row[r][4 + c];
    return true;
}

// For equal factors this matches Scale, except that the fourth row is left alone.
Matrix4x4f ScaledBasis(const Matrix4x4f& matrix, float factor) {
    Matrix4x4f scaled = matrix;
    for (int32_t column = 0; column < 3; ++column)
        for (int32_t row = 0; row < 3; ++row)
            scaled.Get(row, column) *= factor;
    return scaled;
}

bool InvertMatrix4x4Affine(const Matrix4x4f& m, Matrix4x4f& out) {
    auto e = [&](int r, int c) { return m.Get(r, c); };
    // The six determinant terms. Positive and negative ones are summed apart, so cancellation is
    // confined to the final addition.
    const float products[6] = {e(0, 0) * e(1, 1) * e(2, 2),  e(0, 1) * e(1, 2) * e(2, 0),
                               e(0, 2) * e(1, 0) * e(2, 1),  -e(0, 2) * e(1, 1) * e(2, 0),
                               -e(0, 1) * e(1, 0) * e(2, 2), -e(0, 0) * e(1, 2) * e(2, 1)};
    float positive = 0.0f;
    float negative = 0.0f;
    for (float p : products)
        (p >= 0.0f ? positive : negative) += p;
    const float determinant = positive + negative;
    // The limit is |det| of about 3.2e-13, which a uniform scale falls below at roughly 6.8e-5.
    if (static_cast<double>(determinant) * determinant < 1e-25)
        return FailInversion(out);

    Matrix4x4f inverse;
    inverse.SetIdentity();
    for (int r = 0; r < 3; ++r) {
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3;
        for (int c = 0; c < 3; ++c) {
            // For r = 0, c = 1 these are rows 1, 2 and columns 2, 0, giving m12·m20 - m10·m22,
            // with the minus sign already included.
            const int c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            // Cyclic indices give the signed cofactor directly; the adjugate is its transpose.
            inverse.Get(c, r) = (e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1)) / determinant;
        }
    }
    // The inverse translation is -(A⁻¹·t): scale 2 with translation (4, 0, 0) gives scale 0.5 and
    // (-2, 0, 0).
    const Vector3f translation = inverse.MultiplyVector3(GetColumn3(m, 3));
    SetColumn(inverse, 3, -translation, 1.0f);
    out = inverse;
    return true;
}

// Looks at column lengths alone, so shear goes unnoticed. Near-unit lengths leave factor at 1.
MatrixScaleClass ClassifyMatrixScale(const Matrix4x4f& m, float& factor, float tolerance) {
    const float lengths[3] = {Magnitude(GetColumn3(m, 0)), Magnitude(GetColumn3(m, 1)),
                              Magnitude(GetColumn3(m, 2))};
    factor = 1.0f;
    const float lo = std::min({lengths[0], lengths[1], lengths[2]});
    const float hi = std::max({lengths[0], lengths[1], lengths[2]});
    if (lo >= 1.0 - static_cast<double>(tolerance) && hi <= 1.0 + static_cast<double>(tolerance))
        return kMatrixNoScale;
    // A zero column skips the division and counts as non-uniform. Lengths 2, 2 and 2.001 at
    // tolerance 0.01 give a ratio of 1.0005 and factor 2.
    if (lo != 0.0f && hi / lo < 1.0f + tolerance) {
        factor = lo;
        return kMatrixUniformScale;
    }
    return kMatrixNonUniformScale;
}

namespace {

// Strided arrays may be unaligned, so each vector is copied in and out.
template <class Apply>
void TransformStridedVectors(const void* in, size_t inStride, void* out, size_t outStride, size_t count,
                             Apply apply) {
    // Strides count bytes, hence the byte pointers. Each vector is read whole before its result is
    // written, so equal strides allow working in place, and bytes between output vectors are
    // untouched.
    const unsigned char* source = static_cast<const unsigned char*>(in);
    unsigned char* destination = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i, source += inStride, destination += outStride) {
        Vector3f v;
        std::memcpy(&v, source, sizeof(v));
        v = apply(v);
        std::memcpy(destination, &v, sizeof(v));
    }
}

} // namespace

// Translation is left out and results are not renormalized, so lengths follow the matrix's scale.
void TransformDirectionArrayStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                                    size_t outStride, size_t count) {
    TransformStridedVectors(in, inStride, out, outStride, count,
                            [&m](const Vector3f& v) { return m.MultiplyVector3(v); });
}

// Adds the translation but does no divide by w, so it does not suit projections.
void TransformPointArrayStrided3x4(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                                   size_t outStride, size_t count) {
    TransformStridedVectors(in, inStride, out, outStride, count,
                            [&m](const Vector3f& p) { return m.MultiplyPoint3(p); });
}

void TransformDirectionArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count) {
    TransformDirectionArrayStrided(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPointArray3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count) {
    TransformPointArrayStrided3x4(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

} // namespace Orvex
