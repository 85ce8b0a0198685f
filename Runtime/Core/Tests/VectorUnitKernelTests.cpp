/*
 * Compares the matrix, vertex, sprite and skinning kernels with scalar references written here.
 * MakeMatrix supplies repeatable input, the references add their terms in one fixed order, and
 * most results are compared by bit pattern, so a kernel that adds in another order fails even if
 * its result is just as accurate. Buffers are filled with a sentinel before some calls to show
 * which bytes a kernel left alone. The vertex kernels are reached through tables, and the index
 * picks the vertex layout.
 */
#include "Runtime/Core/Math/VectorUnitKernels.h"

#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// A byte that still holds this value after a call counts as not written.
constexpr unsigned char kSentinel = 0xCD;

// Comparing bit patterns tells -0 from +0, which == does not. memcpy avoids reading a float
// through an integer pointer, which the aliasing rules forbid.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// Values spread over many magnitudes, so that any other order of addition rounds differently.
Matrix4x4f MakeMatrix(uint32_t seed) {
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same matrix on every run.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly; dividing by 2^24 and subtracting 0.5 gives a
        // value from -0.5 up to, but not including, 0.5.
        const float mantissa = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        const float scale[4] = {1e-3f, 1.0f, 37.0f, 1e5f};
        // Bits 4 and 5 choose the scale. They lie below the bits used for the mantissa.
        m.m_Data[i] = mantissa * scale[(seed >> 4) & 3];
    }
    return m;
}

// out(r, j) = ((a(r,0)·b(0,j) + a(r,1)·b(1,j)) + a(r,2)·b(2,j)) + a(r,3)·b(3,j), one rounding a step.
Matrix4x4f ScalarProduct(const Matrix4x4f& a, const Matrix4x4f& b) {
    Matrix4x4f out;
    for (int j = 0; j < 4; ++j)
        for (int r = 0; r < 4; ++r) {
            // Each sum is its own statement to fix the order of rounding. Fusing a multiply and an
            // add into one rounding, here or in the kernel, can change the last bit and break the
            // match.
            float v = a.Get(r, 0) * b.Get(0, j);
            v = v + a.Get(r, 1) * b.Get(1, j);
            v = v + a.Get(r, 2) * b.Get(2, j);
            out.Get(r, j) = v + a.Get(r, 3) * b.Get(3, j);
        }
    return out;
}

void ExpectSameBits(const float* actual, const float* expected, int count) {
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(Bits(actual[i]), Bits(expected[i])) << "element " << i;
}

void ExpectSameBits(const Matrix4x4f& actual, const Matrix4x4f& expected) {
    ExpectSameBits(actual.m_Data, expected.m_Data, 16);
}

TEST(MatrixBlockKernels, ProductMatchesColumnOrderBitForBit) {
    for (uint32_t seed = 1; seed < 40; ++seed) {
        const Matrix4x4f a = MakeMatrix(seed);
        const Matrix4x4f b = MakeMatrix(seed * 7919u);
        Matrix4x4f out;
        MultiplyMatrices4x4(a, b, out);
        ExpectSameBits(out, ScalarProduct(a, b));
    }
}

TEST(MatrixBlockKernels, ProductMayOverwriteEitherOperand) {
    const Matrix4x4f a = MakeMatrix(3);
    const Matrix4x4f b = MakeMatrix(4);
    // Computed before the kernel runs, from operands that are never overwritten. A kernel that
    // stored a column before it had finished reading its input would go wrong in one of the three
    // aliased calls below.
    const Matrix4x4f expected = ScalarProduct(a, b);
    Matrix4x4f intoA = a;
    MultiplyMatrices4x4(intoA, b, intoA);
    ExpectSameBits(intoA, expected);
    Matrix4x4f intoB = b;
    MultiplyMatrices4x4(a, intoB, intoB);
    ExpectSameBits(intoB, expected);
    Matrix4x4f square = a;
    MultiplyMatrices4x4(square, square, square);
    ExpectSameBits(square, ScalarProduct(a, a));
}

TEST(MatrixBlockKernels, ArrayProductsMatchPairwiseAndWithBase) {
    const Matrix4x4f base = MakeMatrix(11);
    Matrix4x4f a[3], b[3], out[3], withBase[3];
    for (uint32_t i = 0; i < 3; ++i) {
        a[i] = MakeMatrix(20 + i);
        b[i] = MakeMatrix(30 + i);
    }
    MultiplyMatrixArray4x4(a, b, out, 3);
    MultiplyMatrixArrayWithBase4x4(base, a, b, withBase, 3);
    for (int i = 0; i < 3; ++i) {
        ExpectSameBits(out[i], ScalarProduct(a[i], b[i]));
        // The pair is multiplied and rounded first, then the base is applied on the left.
        // (base·a)·b is equal in exact arithmetic but rounds differently.
        ExpectSameBits(withBase[i], ScalarProduct(base, ScalarProduct(a[i], b[i])));
    }
}

TEST(MatrixBlockKernels, CountZeroWritesNothing) {
    const Matrix4x4f a = MakeMatrix(5);
    Matrix4x4f out;
    std::memset(&out, kSentinel, sizeof(out));
    // A snapshot of the filled matrix, compared as raw bytes after both calls.
    const Matrix4x4f untouched = out;
    MultiplyMatrixArray4x4(&a, &a, &out, 0);
    MultiplyMatrixArrayWithBase4x4(a, &a, &a, &out, 0);
    EXPECT_EQ(std::memcmp(&out, &untouched, sizeof(out)), 0);
}

TEST(MatrixBlockKernels, TransposeAndCopyWorkInPlace) {
    const Matrix4x4f source = MakeMatrix(9);
    // Element 4q + r comes from element 4r + q: element 6 = 4·1 + 2 is read from 4·2 + 1 = 9.
    const int order[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    Matrix4x4f m = source;
    // In place, a swap that lost one of its two elements would show up as a duplicate.
    TransposeMatrix4x4(m, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Bits(m.m_Data[i]), Bits(source.m_Data[order[i]])) << i;
    Matrix4x4f copy;
    CopyMatrix4x4(source, copy);
    ExpectSameBits(copy, source);
    CopyMatrix4x4(copy, copy);
    ExpectSameBits(copy, source);
}

// ((c3 + c0·x) + c1·y) + c2·z.
void ExpectTransformedPosition(const Matrix4x4f& m, const float* in, const float* out) {
    for (int r = 0; r < 3; ++r) {
        // The translation goes in first here, while the skinning kernels add it last. The two
        // orders round differently, so the helpers are not interchangeable.
        float v = m.Get(r, 3) + m.Get(r, 0) * in[0];
        v = v + m.Get(r, 1) * in[1];
        v = v + m.Get(r, 2) * in[2];
        EXPECT_EQ(Bits(out[r]), Bits(v)) << "row " << r;
    }
}

// (c0·x + c1·y) + c2·z, plus c3 last when translated.
float DirectionRow(const Matrix4x4f& m, int r, const float* in) {
    const float v = m.Get(r, 0) * in[0] + m.Get(r, 1) * in[1];
    return v + m.Get(r, 2) * in[2];
}

void ExpectTransformedDirection(const Matrix4x4f& m, const float* in, const float* out) {
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Bits(out[r]), Bits(DirectionRow(m, r, in))) << "row " << r;
}

TEST(TransformVerticesKernels, PositionOnlyWritesTwelveBytesPerVertex) {
    const Matrix4x4f m = MakeMatrix(17);
    const float positions[] = {1.5f, -2.25f, 1e4f, 0.001f, 7.0f, -3.0f};
    // Two vertices of 12 bytes, and four guard bytes that must survive.
    std::vector<unsigned char> out(2 * 12 + 4, kSentinel);
    // The second argument is the end of the source, and the stride of 12 is in bytes. Layout 0 has
    // neither extras nor a tangent, so those pointers are null.
    TransformVerticesKernelTable[0](positions, positions + 6, nullptr, m, out.data(), 12, nullptr);
    for (int v = 0; v < 2; ++v)
        ExpectTransformedPosition(m, positions + 3 * v, reinterpret_cast<const float*>(out.data() + 12 * v));
    for (size_t i = 24; i < out.size(); ++i)
        EXPECT_EQ(out[i], kSentinel);
}

TEST(TransformVerticesKernels, EmptyRangeWritesNothing) {
    const Matrix4x4f m = MakeMatrix(2);
    const float vertex[16] = {};
    // Begin equals end in all 18 layouts, so a kernel has to test the range before it handles its
    // first vertex.
    for (int k = 0; k < 18; ++k) {
        unsigned char out[64];
        std::memset(out, kSentinel, sizeof(out));
        TransformVerticesKernelTable[k](vertex, vertex, vertex, m, out, 64, vertex);
        for (unsigned char byte : out)
            ASSERT_EQ(byte, kSentinel) << "kernel " << k;
    }
}

// Source vertex: position, normal, colour, uv0, uv1, tangent: 60 bytes.
struct FullVertex {
    float position[3];
    float normal[3];
    // Colour (4 bytes) and two uv pairs (8 each), copied through unchanged.
    unsigned char extra[20];
    float tangent[4];
};
// The stride and the byte offsets below rely on there being no padding.
static_assert(sizeof(FullVertex) == 60);

TEST(TransformVerticesKernels, FullGroupCopiesExtrasAndKeepsTangentW) {
    Matrix4x4f m = MakeMatrix(23);
    FullVertex source[2];
    for (int v = 0; v < 2; ++v) {
        for (int i = 0; i < 3; ++i) {
            source[v].position[i] = 0.5f + v * 3.0f + i;
            // Vertex 0 has the X axis as its normal and vertex 1 the Y axis, so each result shows
            // one matrix column.
            source[v].normal[i] = i == v ? 1.0f : 0.0f;
            source[v].tangent[i] = 0.25f * (i + 1);
        }
        source[v].tangent[3] = v == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 20; ++i)
            source[v].extra[i] = static_cast<unsigned char>(v * 40 + i);
    }
    // Position 12, normal 12 and tangent 16 bytes make 40, plus 20 bytes of extras.
    constexpr size_t kOut = 40 + 20;
    std::vector<unsigned char> out(2 * kOut, kSentinel);
    // Indices 0, 6 and 12 are used in these tests for position alone, with a normal, and with
    // normal and tangent; the added 5 selects the 20 bytes of extras. The extras are written
    // between normal and tangent, so the tangent starts at 24 + 20 = 44.
    TransformVerticesKernelTable[12 + 5](source[0].position, source + 2, source[0].extra, m, out.data(),
                                         sizeof(FullVertex), source[0].tangent);
    for (int v = 0; v < 2; ++v) {
        const unsigned char* o = out.data() + v * kOut;
        ExpectTransformedPosition(m, source[v].position, reinterpret_cast<const float*>(o));
        ExpectTransformedDirection(m, source[v].normal, reinterpret_cast<const float*>(o + 12));
        EXPECT_EQ(std::memcmp(o + 24, source[v].extra, 20), 0);
        ExpectTransformedDirection(m, source[v].tangent, reinterpret_cast<const float*>(o + 44));
        // w bypasses the matrix. The two vertices use -1 and 1, so a constant would not pass.
        EXPECT_EQ(reinterpret_cast<const float*>(o + 44)[3], source[v].tangent[3]);
    }
}

TEST(TransformVerticesKernels, NormalIsNotRenormalizedUnderScale) {
    Matrix4x4f m;
    m.SetScale(Vector3f(2.0f, 3.0f, 4.0f));
    const float vertex[6] = {1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    float out[6];
    TransformVerticesKernelTable[6](vertex, vertex + 6, nullptr, m, out, 24, nullptr);
    EXPECT_EQ(out[3], 0.0f);
    // The normal goes through the matrix like any direction: Y scaled by 3 has length 3.
    // Normalizing would give 1, and an inverse transpose 1/3.
    EXPECT_EQ(out[4], 3.0f);
    EXPECT_EQ(out[5], 0.0f);
}

TEST(TransformSpriteVerticesKernels, IdentityWritesConstantNormalAndTangent) {
    Matrix4x4f m;
    m.SetIdentity();
    const float source[5] = {1.0f, 2.0f, 3.0f, 0.25f, 0.75f};
    const uint32_t color = 0x11223344u;
    // 13 four-byte fields: position 3, normal 3, colour 1, uv 2, tangent 4. The source holds only
    // position and uv; the colour comes from the argument.
    unsigned char out[52];
    TransformSpriteVerticesKernelTable[2](source, source + 5, m, out, color);
    float f[13];
    std::memcpy(f, out, sizeof(f));
    const float expectedPosition[3] = {1.0f, 2.0f, 3.0f};
    const float expectedNormal[3] = {0.0f, 0.0f, -1.0f};
    const float expectedTangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f[i], expectedPosition[i]);
        EXPECT_EQ(f[3 + i], expectedNormal[i]);
    }
    uint32_t writtenColor;
    // The colour is copied out as an integer, so its bits are never interpreted as a float.
    std::memcpy(&writtenColor, out + 24, 4);
    EXPECT_EQ(writtenColor, color);
    EXPECT_EQ(f[7], 0.25f);
    EXPECT_EQ(f[8], 0.75f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f[9 + i], expectedTangent[i]);
}

TEST(TransformSpriteVerticesKernels, PositionGroupsYAndZBeforeAdding) {
    const Matrix4x4f m = MakeMatrix(31);
    const float source[10] = {3.0f, -1e3f, 7.5f, 0.0f, 1.0f, -0.125f, 11.0f, 1e-2f, 1.0f, 0.0f};
    std::vector<unsigned char> out(2 * 24 + 8, kSentinel);
    TransformSpriteVerticesKernelTable[0](source, source + 10, m, out.data(), 0xFFFFFFFFu);
    for (int v = 0; v < 2; ++v) {
        const float* p = source + 5 * v;
        float written[3];
        std::memcpy(written, out.data() + 24 * v, sizeof(written));
        for (int r = 0; r < 3; ++r) {
            // The sum is (c3 + c0·x) + (c1·y + c2·z), unlike the general vertex kernel, which adds
            // y and z one after the other. ExpectTransformedPosition would therefore not match.
            const float xPart = m.Get(r, 3) + m.Get(r, 0) * p[0];
            const float yzPart = m.Get(r, 1) * p[1] + m.Get(r, 2) * p[2];
            EXPECT_EQ(Bits(written[r]), Bits(xPart + yzPart));
        }
    }
    for (size_t i = 48; i < out.size(); ++i)
        EXPECT_EQ(out[i], kSentinel);
}

TEST(SkinVerticesKernels, FourBonesBlendInIndexOrderAndTranslateLast) {
    Matrix4x4f bones[5];
    for (uint32_t i = 0; i < 5; ++i)
        bones[i] = MakeMatrix(100 + i);
    // Bone indices are out of order, and the second vertex names bone 3 twice, once with weight 0.
    // Terms are added by slot, 0 to 3, not sorted by bone or weight.
    const BoneInfluence influence[2] = {{{0.4f, 0.3f, 0.2f, 0.1f}, {4, 0, 2, 1}},
                                        {{0.7f, 0.0f, 0.29f, 0.01f}, {3, 3, 0, 4}}};
    const float source[2][10] = {{1.5f, -0.5f, 2.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f},
                                 {-30.0f, 0.125f, 9.0f, 0.6f, 0.0f, 0.8f, 0.0f, 0.0f, 1.0f, 1.0f}};
    std::vector<unsigned char> out(2 * 40, kSentinel);
    // The first index is the influence count (0 for one bone, 1 for two, 2 for four). The second
    // is the layout, here position, normal and tangent with 40 bytes per vertex.
    SkinVerticesKernelTable[2][2](bones, source, source + 2, influence, out.data());
    for (int v = 0; v < 2; ++v) {
        Matrix4x4f skin;
        // The matrices are blended first and the vertex is transformed once by the result.
        // Transforming by each bone and blending the points would round differently.
        for (int e = 0; e < 16; ++e) {
            const BoneInfluence& b = influence[v];
            float s =
                bones[b.boneIndex[0]].m_Data[e] * b.weight[0] + bones[b.boneIndex[1]].m_Data[e] * b.weight[1];
            s = s + bones[b.boneIndex[2]].m_Data[e] * b.weight[2];
            skin.m_Data[e] = s + bones[b.boneIndex[3]].m_Data[e] * b.weight[3];
        }
        float written[10];
        std::memcpy(written, out.data() + 40 * v, sizeof(written));
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Bits(written[r]), Bits(DirectionRow(skin, r, source[v]) + skin.Get(r, 3))) << r;
        ExpectTransformedDirection(skin, source[v] + 3, written + 3);
        ExpectTransformedDirection(skin, source[v] + 6, written + 6);
        // The tangent's w is copied from the source, not blended.
        EXPECT_EQ(written[9], source[v][9]);
    }
}

TEST(SkinVerticesKernels, TwoBoneWeightsAreNotRenormalized) {
    Matrix4x4f bone;
    // The point is scaled first and then moved: x = 2·1 + 2 = 4.
    bone.SetTranslate(Vector3f(2.0f, -4.0f, 6.0f)).Scale(Vector3f(2.0f, 2.0f, 2.0f));
    const int32_t oneIndex = 0;
    // The weights add up to 0.5, so the whole result is halved, translation included: (4, 2, -4)
    // becomes (2, 1, -2). These values are exact in a float, which allows plain equality.
    const BoneInfluence2 twoWeights = {{0.25f, 0.25f}, {0, 0}};
    const float position[3] = {1.0f, 3.0f, -5.0f};
    float one[3], two[3];
    SkinVerticesKernelTable[0][0](&bone, position, position + 3, &oneIndex, one);
    SkinVerticesKernelTable[1][0](&bone, position, position + 3, &twoWeights, two);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(two[i], one[i] * 0.5f) << i;
    EXPECT_EQ(one[0], 4.0f);
    EXPECT_EQ(one[1], 2.0f);
    EXPECT_EQ(one[2], -4.0f);
}

TEST(SkinVerticesKernels, EmptyRangeWritesNothing) {
    const Matrix4x4f bone = MakeMatrix(1);
    const BoneInfluence influence = {{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}};
    const float vertex[10] = {};
    for (int bones = 0; bones < 3; ++bones)
        for (int channels = 0; channels < 3; ++channels) {
            unsigned char out[40];
            std::memset(out, kSentinel, sizeof(out));
            // With no vertex to process no influence is needed, so one record serves all nine
            // kernels.
            SkinVerticesKernelTable[bones][channels](&bone, vertex, vertex, &influence, out);
            for (unsigned char byte : out)
                ASSERT_EQ(byte, kSentinel);
        }
}

TEST(TransformSpriteVerticesKernels, EmptyRangeWritesNothing) {
    const Matrix4x4f m = MakeMatrix(6);
    const float vertex[5] = {};
    for (int k = 0; k < 3; ++k) {
        // 52 bytes hold the largest sprite vertex used in these tests.
        unsigned char out[52];
        std::memset(out, kSentinel, sizeof(out));
        TransformSpriteVerticesKernelTable[k](vertex, vertex, m, out, 0u);
        for (unsigned char byte : out)
            ASSERT_EQ(byte, kSentinel);
    }
}

} // namespace
} // namespace Orvex
