/*
 * Checks the 3x3 and 4x4 matrix code with hand-computed results and round trips such as a matrix
 * times its inverse. FromRows lets a matrix be written the way it reads on paper, although m_Data
 * holds it column by column, which the tests that index m_Data directly depend on. Failure is part
 * of what is pinned: a failed inverse leaves zeros, and a failed look rotation leaves the
 * identity.
 */
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace Orvex {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTolerance = 1e-5f;

// Give all sixteen values: an entry left out keeps whatever the default constructor put there.
Matrix4x4f FromRows(std::initializer_list<std::initializer_list<float>> rows) {
    Matrix4x4f m;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (float v : row)
            m.Get(r, c++) = v;
        ++r;
    }
    return m;
}

// 90 degrees about z: x to y, y to -x.
const Quaternionf kQuarterTurnZ(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));

TEST(Matrix4x4, FullInverseUsesPivotingAndFailsOnlyOnExactZeros) {
    // The first pivot is 0, so elimination has to swap rows before it can divide.
    const Matrix4x4f needsSwap = FromRows({{0, 2, 0, 0}, {1, 0, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}});
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrix4x4Full(needsSwap, inverse));
    ExpectNear(inverse, FromRows({{0, 1, 0, 0}, {0.5f, 0, 0, 0}, {0, 0, 0.25f, 0}, {0, 0, 0, 1}}),
               0.0f + 1e-7f);

    Matrix4x4f zeroRow = FromRows({{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}, {0, 0, 0, 1}});
    // Input and output are the same object, and the failed call still overwrites it with zeros.
    EXPECT_FALSE(InvertMatrix4x4Full(zeroRow, zeroRow));
    for (float v : zeroRow.m_Data)
        EXPECT_EQ(v, 0.0f);

    Matrix4x4f tiny;
    // The determinant is about 1e-13: the full inverse accepts it, as no pivot is exactly 0, while
    // the affine one below refuses it. The tolerance of 1e7 is a millionth of the expected 1e13.
    tiny.SetScale(Vector3f(1.0f, 1e-13f, 1.0f));
    ASSERT_TRUE(InvertMatrix4x4Full(tiny, inverse));
    EXPECT_NEAR(inverse.Get(1, 1), 1e13f, 1e7f);
    inverse.SetIdentity();
    EXPECT_FALSE(InvertMatrix4x4Affine(tiny, inverse));
    for (float v : inverse.m_Data)
        EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4, FullInverseMayOverwriteItsInput) {
    const Matrix4x4f m = FromRows({{2, -1, 0, 3}, {1, 3, 2, 0}, {0, 1, 4, -2}, {5, 0, 1, 1}});
    Matrix4x4f inverse = m;
    ASSERT_TRUE(InvertMatrix4x4Full(inverse, inverse));
    Matrix4x4f product = m;
    product.MultiplyBy(inverse);
    EXPECT_TRUE(product.IsIdentity(kTolerance));
}

TEST(Matrix4x4, AffineInverseUndoesRotationScaleAndTranslation) {
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), kQuarterTurnZ, Vector3f(2, 4, 0.5f));
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrix4x4Affine(m, inverse));
    // p = (1, 0, 0) maps to (1, 4, 3): scale to (2, 0, 0), turn to (0, 2, 0), shift.
    ExpectNear(m.MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(1, 4, 3));
    ExpectNear(inverse.MultiplyPoint3(Vector3f(1, 4, 3)), Vector3f(1, 0, 0));
    EXPECT_EQ(inverse.Get(3, 0), 0.0f);
    EXPECT_EQ(inverse.Get(3, 3), 1.0f);
}

TEST(Matrix4x4, DeterminantIsTheCofactorExpansion) {
    const Matrix4x4f m = FromRows({{2, -1, 0, 3}, {1, 3, 2, 0}, {0, 1, 4, -2}, {5, 0, 1, 1}});
    // Along the first row: 2 * 16 - 14 + 0 - 3 * 51 = 32 - 14 - 153 = -135.
    EXPECT_DOUBLE_EQ(m.GetDeterminant(), -135.0);
}

TEST(Matrix4x4, ProjectionsFollowTheirArgumentOrders) {
    struct Element {
        int index;
        float value;
    };
    Matrix4x4f frustum;
    // The frustum takes top before bottom, the ortho projection bottom before top; swapped values
    // would flip the sign of entry 5.
    frustum.SetFrustum(-1.0f, 3.0f, 3.0f, -1.0f, 1.0f, 5.0f); // top 3, bottom -1
    Matrix4x4f ortho;
    ortho.SetOrtho(-1.0f, 3.0f, -1.0f, 3.0f, 1.0f, 5.0f); // bottom -1, top 3
    Matrix4x4f perspective;
    perspective.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    const struct {
        const Matrix4x4f* m;
        // Indices run down the columns: 8 to 10 belong to the third column, 12 to 14 to the
        // fourth. For the frustum, entry 0 is 2 * 1 / (3 + 1) = 0.5, entry 10 is -(5 + 1) / (5 -
        // 1) = -1.5 and entry 14 is -2 * 5 * 1 / 4 = -2.5. Entries not listed must be 0.
        std::vector<Element> nonZero;
    } cases[] = {
        {&frustum, {{0, 0.5f}, {8, 0.5f}, {5, 0.5f}, {9, 0.5f}, {10, -1.5f}, {14, -2.5f}, {11, -1.0f}}},
        {&ortho, {{0, 0.5f}, {12, -0.5f}, {5, 0.5f}, {13, -0.5f}, {10, -0.5f}, {14, -1.5f}, {15, 1.0f}}},
        {&perspective, {{0, 0.5f}, {5, 1.0f}, {10, -2.0f}, {14, -3.0f}, {11, -1.0f}}},
    };
    for (const auto& c : cases) {
        Matrix4x4f expected;
        expected.SetZero();
        for (const Element& e : c.nonZero)
            expected.m_Data[e.index] = e.value;
        ExpectNear(*c.m, expected, 1e-6f);
    }
}

TEST(Matrix4x4, ScaleAndTranslateMultiplyOnTheRight) {
    Matrix4x4f m;
    // The translation acts first and is then scaled, so (1, 1, 1) ends up as (2, 3, 4).
    m.SetScale(Vector3f(2, 3, 4)).Translate(Vector3f(1, 1, 1));
    ExpectNear(m.GetPosition(), Vector3f(2, 3, 4), 0.0f + 1e-7f);
    m.SetTranslate(Vector3f(5, 6, 7)).Scale(Vector3f(2, 2, 2));
    ExpectNear(m.GetPosition(), Vector3f(5, 6, 7), 0.0f + 1e-7f);
    EXPECT_EQ(m.Get(1, 1), 2.0f);
}

TEST(Matrix4x4, TRInverseUndoesTR) {
    const Vector3f t(3, -2, 7);
    Matrix4x4f tr, inverse;
    tr.SetTR(t, Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.9f)));
    inverse.SetTRInverse(t, Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.9f)));
    tr.MultiplyBy(inverse);
    EXPECT_TRUE(tr.IsIdentity(kTolerance));
}

TEST(Matrix4x4, AffineProductIgnoresFourthRows) {
    Matrix4x4f a, b;
    a.SetTranslate(Vector3f(1, 2, 3));
    b.SetScale(Vector3f(2, 2, 2));
    // In a full product these two values would show: the 9 would give 18 in the fourth row, and
    // the 5 would multiply the translation.
    a.Get(3, 0) = 9.0f;
    b.Get(3, 3) = 5.0f;
    Matrix4x4f out;
    MultiplyMatrices3x4(a, b, out);
    Matrix4x4f expected;
    expected.SetTranslate(Vector3f(1, 2, 3)).Scale(Vector3f(2, 2, 2));
    ExpectNear(out, expected, 0.0f + 1e-7f);
}

TEST(Matrix4x4, ApproximateComparisonsAreStrict) {
    Matrix4x4f m;
    m.SetIdentity();
    // 0.5 and 0.25 are exact in binary, so the difference equals the tolerance without rounding
    // and must still fail.
    m.m_Data[6] = 0.5f;
    EXPECT_FALSE(m.IsIdentity(0.5f));
    EXPECT_TRUE(m.IsIdentity(0.5000001f));
    Matrix4x4f other = m;
    other.m_Data[15] = 1.25f;
    EXPECT_FALSE(Matrix4x4f::CompareApproximately(m, other, 0.25f));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(m, other, 0.2500001f));
}

TEST(Matrix4x4, ClassifiesScale) {
    struct Case {
        Vector3f scale;
        MatrixScaleClass expected;
        float factor;
    };
    // Without a uniform scale the factor comes back as 1, and a scale of zero on all axes counts
    // as non-uniform.
    const Case cases[] = {
        {{1, 1, 1}, kMatrixNoScale, 1.0f},
        {{2, 2, 2}, kMatrixUniformScale, 2.0f},
        {{1, 2, 1}, kMatrixNonUniformScale, 1.0f},
        {{0, 0, 0}, kMatrixNonUniformScale, 1.0f},
    };
    for (const Case& c : cases) {
        Matrix4x4f m;
        m.SetTRS(Vector3f(4, 5, 6), Normalize(Quaternionf(0.3f, 0.1f, -0.5f, 0.8f)), c.scale);
        float factor = -1.0f;
        EXPECT_EQ(ClassifyMatrixScale(m, factor, 1e-5f), c.expected);
        EXPECT_NEAR(factor, c.factor, 1e-5f);
    }
}

TEST(Matrix4x4, TransformsPointAndDirectionArrays) {
    Matrix4x4f m;
    m.SetTR(Vector3f(10, 0, 0), kQuarterTurnZ);
    const Vector3f in[2] = {{1, 0, 0}, {0, 2, 0}};
    Vector3f points[2], directions[2];
    TransformPointArray3x4(m, in, points, 2);
    // Directions skip the translation: (0, 2, 0) turns to (-2, 0, 0), whereas as a point it is
    // also shifted by 10 to (8, 0, 0).
    TransformDirectionArray(m, in, directions, 2);
    ExpectNear(points[0], Vector3f(10, 1, 0));
    ExpectNear(points[1], Vector3f(8, 0, 0));
    ExpectNear(directions[1], Vector3f(-2, 0, 0));

    // Strided: points inside 16-byte records, written 20 bytes apart.
    float source[8] = {1, 0, 0, -1, 0, 2, 0, -1};
    // A 20-byte stride is five floats, so the second point starts at out[5]; out[3] lies in the
    // gap and must stay 0.
    float out[10] = {};
    TransformPointArrayStrided3x4(m, source, 16, out, 20, 2);
    ExpectNear(Vector3f(out[5], out[6], out[7]), Vector3f(8, 0, 0));
    EXPECT_EQ(out[3], 0.0f);
}

TEST(Matrix4x4, BasisSettersPlaceRowsAndColumns) {
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), o(-1, -2, -3);
    Matrix4x4f rows, columns;
    rows.SetBasisTransposed(a, b, c);
    columns.SetBasisTransform(o, a, b, c);
    EXPECT_EQ(rows.Get(1, 2), 6.0f);
    EXPECT_EQ(rows.Get(2, 0), 7.0f);
    EXPECT_EQ(columns.Get(2, 1), 6.0f);
    ExpectNear(columns.GetPosition(), o, 0.0f + 1e-7f);
    EXPECT_EQ(columns.Get(3, 3), 1.0f);
}

TEST(Matrix3x3, FromToRotationTurnsFromIntoTo) {
    struct Case {
        Vector3f from, to;
        float diagonal[3]; // only for the half turns
    };
    // Opposite vectors have a zero cross product and so no unique axis. The expected diagonals pin
    // the choice: x to -x turns about y, z to -z about x.
    const Case halfTurns[] = {
        {{1, 0, 0}, {-1, 0, 0}, {-1, 1, -1}},
        {{0, 0, 1}, {0, 0, -1}, {1, -1, -1}},
    };
    for (const Case& c : halfTurns) {
        Matrix3x3f m;
        m.SetFromToRotation(c.from, c.to);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(m.Get(r, col), r == col ? c.diagonal[r] : 0.0f, kTolerance);
    }
    const Vector3f from = Normalize(Vector3f(1, 2, 3));
    const Vector3f to = Normalize(Vector3f(-2, 0.5f, 1));
    Matrix3x3f m;
    m.SetFromToRotation(from, to);
    ExpectNear(m.MultiplyVector3(from), to);
    m.SetFromToRotation(to, to);
    ExpectNear(m.MultiplyVector3(Vector3f(1, 2, 3)), Vector3f(1, 2, 3), 0.0f + 1e-7f);
}

TEST(Matrix3x3, AxisAngleUsesTheRightHandRule) {
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f(0, 0, 1), kPi / 2);
    ExpectNear(m.MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    m.SetAxisAngle(Vector3f(1, 0, 0), kPi / 2);
    ExpectNear(m.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(0, 0, 1));
}

TEST(Matrix3x3, InvertFailsToZeroAndInvertTransposeStillTransposes) {
    Matrix3x3f m;
    // Not symmetric, so a missing transpose would show: the inverse has -0.125 at (1, 0) and 0 at
    // (0, 1).
    m.SetBasisTransposed(Vector3f(2, 0, 0), Vector3f(1, 4, 0), Vector3f(0, 0, 0.5f));
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    Matrix3x3f product = m;
    product.MultiplyBy(inverse);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(product.Get(r, c), r == c ? 1.0f : 0.0f, kTolerance);
    Matrix3x3f inverseTranspose = m;
    ASSERT_TRUE(inverseTranspose.InvertTranspose());
    EXPECT_NEAR(inverseTranspose.Get(0, 1), inverse.Get(1, 0), kTolerance);

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.InvertTranspose());
    for (float v : singular.m_Data)
        EXPECT_EQ(v, 0.0f);
}

TEST(Matrix3x3, LookRotationBuildsBasisOrReportsDegenerateInput) {
    Matrix3x3f m;
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(1, 0, 0), Vector3f(0, 1, 0), m));
    // Column by column: up x forward = (0, 0, -1), then up, then forward.
    const float expected[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.m_Data[i], expected[i], 1e-6f) << i;

    // A zero forward vector and one parallel to up leave no basis to build. The scale of 5 is set
    // first so that the identity must come from the call.
    const Vector3f degenerate[][2] = {{{0, 0, 0}, {0, 1, 0}}, {{0, 3, 0}, {0, 1, 0}}};
    for (const auto& d : degenerate) {
        m.SetScale(Vector3f(5, 5, 5));
        EXPECT_FALSE(LookRotationToMatrix(d[0], d[1], m));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(m.m_Data[i], i % 4 == 0 ? 1.0f : 0.0f);
    }
}

TEST(Matrix3x3, QuaternionMatrixFollowsTheRotation) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(kQuarterTurnZ, m);
    ExpectNear(m.MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    ExpectNear(m.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(-1, 0, 0));
    Matrix4x4f m4;
    // The 4x4 form must also set the fourth column, with no translation and 1 in the corner.
    QuaternionToMatrix4x4(kQuarterTurnZ, m4);
    ExpectNear(m4.MultiplyPoint3(Vector3f(0, 0, 2)), Vector3f(0, 0, 2));
    EXPECT_EQ(m4.Get(3, 3), 1.0f);
    EXPECT_EQ(m4.GetPosition(), Vector3f(0, 0, 0));
}

} // namespace
} // namespace Orvex
