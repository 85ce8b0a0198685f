/*
 * Packs numbers, meshes and rotation curves into bit vectors and checks the bytes, bit sizes and
 * precision that come back. The tests begin with PackedBitVector alone, go on to whole meshes,
 * either compressed here or written by hand in their stored form, and end with animation curves.
 * Damaged counts and sizes are a theme throughout: a mesh must end up empty with one error, and a
 * curve must stay as it was. Small builders supply the valid input that such cases then spoil.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Meshes/Tests/StoredMeshBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace Orvex {
namespace {

TEST(PackedBitVector, FloatsQuantizeOverTheirRange) {
    const float values[3] = {0, 1, 0.5f};
    PackedBitVector vector;
    // One float per item, 4 bytes apart, three items at 8 bits, with no adjustment of the bit size
    // to the range.
    vector.PackFloats(values, 1, 4, 3, 8, false);
    EXPECT_EQ(vector.GetStart(), 0.0f);
    EXPECT_EQ(vector.GetRange(), 1.0f);
    // Values are truncated, not rounded: 0.5 × 255 is 127.5 and is stored as 127, which comes back
    // as about 0.498.
    EXPECT_EQ(vector.GetData(), (std::vector<uint8_t>{0, 255, 127}));
    float out[3];
    vector.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 127.0f / 255.0f);
}

TEST(PackedBitVector, IntegersTakeTheBitsOfTheLargest) {
    PackedBitVector zeros(PackedBitVector::kIntForm);
    const uint32_t none[3] = {0, 0, 0};
    zeros.PackInts(none, 3);
    EXPECT_EQ(zeros.GetBitSize(), 0);
    EXPECT_TRUE(zeros.GetData().empty());
    // With zero bits there is no data to read, yet unpacking must still overwrite the nines with
    // zeros.
    uint32_t out[3] = {9, 9, 9};
    zeros.UnpackInts(out);
    EXPECT_EQ(out[2], 0u);

    PackedBitVector small(PackedBitVector::kIntForm);
    const uint32_t values[2] = {5, 1};
    small.PackInts(values, 2);
    EXPECT_EQ(small.GetBitSize(), 3);
    // Items fill a byte from its low bits: 5 takes bits 0 to 2 and 1 goes to bit 3, so 8 + 5 gives
    // 0x0D.
    EXPECT_EQ(small.GetData(), std::vector<uint8_t>{0x0D});

    PackedBitVector wide(PackedBitVector::kIntForm);
    // At the full 32 bits a mask built as (1 << bits) - 1 would shift by the width of the type, so
    // this size is worth its own check.
    const uint32_t largest[2] = {0xFFFFFFFFu, 7};
    wide.PackInts(largest, 2);
    EXPECT_EQ(wide.GetBitSize(), 32);
    wide.UnpackInts(out);
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[1], 7u);
}

TEST(PackedBitVector, QuaternionsKeepTheirLargestComponentInTheTag) {
    PackedBitVector vector(PackedBitVector::kQuaternionForm);
    // The second value has four components of equal size, so whichever is taken as the largest,
    // all signs have to come back right.
    const Quaternionf values[2] = {{0, 0, 0, -1}, {0.5f, -0.5f, 0.5f, 0.5f}};
    vector.PackQuaternions(values, 2);
    // Each quaternion takes 32 bits: three for the tag and 29 for the other components, as 9 + 10
    // + 10.
    ASSERT_EQ(vector.GetData().size(), 8u);
    // All three tag bits are set: index 3 for w fills two of them and the negative sign the third.
    EXPECT_EQ(vector.GetData()[0] & 7, 7) << "w, negative";
    Quaternionf out[2];
    vector.UnpackQuaternions(out);
    EXPECT_NEAR(out[0].w, -1.0f, 1e-5f);
    EXPECT_NEAR(out[0].x, 0.0f, 2e-3f);
    // One step of the 9- or 10-bit components, as they are truncated.
    EXPECT_NEAR(out[1].x, 0.5f, 2.0f / 511);
    EXPECT_NEAR(out[1].y, -0.5f, 2.0f / 511);
    EXPECT_NEAR(out[1].w, 0.5f, 2.0f / 511);
}

// The three smaller components of a quaternion that is not of unit length square to more than 1.
TEST(PackedBitVector, ALargestComponentOfNoLengthIsZeroNotNaN) {
    PackedBitVector vector(PackedBitVector::kQuaternionForm);
    // Three times 0.81 is 2.43, so rebuilding the largest component takes the root of 1 - 2.43.
    // Without a floor at zero that would be NaN.
    const Quaternionf longer{0.9f, 0.9f, 0.9f, 1.0f};
    vector.PackQuaternions(&longer, 1);
    Quaternionf out;
    vector.UnpackQuaternions(&out);
    EXPECT_EQ(out.w, 0.0f);
    EXPECT_NEAR(out.x, 0.9f, 2e-3f);
}

TEST(PackedBitVector, AdjustedBitSizesStayWithinOneAndThirtyTwo) {
    const float flat[4] = {3, 3, 3, 3};
    PackedBitVector vector;
    // A range of zero has no finite logarithm, so the adjusted size can't be taken from the
    // formula as it stands.
    vector.PackFloats(flat, 2, 8, 2, 8, true);
    EXPECT_GE(vector.GetBitSize(), 1);
    float out[4];
    vector.UnpackFloats(out, 2, 8, 0, -1);
    EXPECT_EQ(out[3], 3.0f) << "a zero range gives the start back";

    // The logarithm is about -19.9, rounded up to -19, and 8 - 19 gives -11 bits before the lower
    // limit applies.
    const float tiny[2] = {0, 1e-6f};
    vector.PackFloats(tiny, 1, 4, 2, 8, true);
    EXPECT_EQ(vector.GetBitSize(), 1) << "8 + ceil(log2(1e-6)) is below 1";
    // Here the logarithm is about 99.7, so 8 + 100 asks for 108 bits and the upper limit applies.
    // The largest value must still come back exactly, as start plus the whole range.
    const float huge[2] = {0, 1e30f};
    vector.PackFloats(huge, 1, 4, 2, 8, true);
    EXPECT_EQ(vector.GetBitSize(), 32);
    vector.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[1], 1e30f);
    // Both ends are finite, but their difference of 6e38 is more than a float can hold and becomes
    // infinity.
    const float endless[2] = {-3e38f, 3e38f};
    vector.PackFloats(endless, 1, 4, 2, 8, true);
    EXPECT_EQ(vector.GetBitSize(), 32) << "an infinite range takes every bit";
}

// Builds the smallest mesh that carries skin: three vertices, one triangle and one influence for
// each vertex.
MeshHandle MakeSkinnedTriangle(const BoneInfluence (&skin)[3]) {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    mesh->SetBoneWeights(skin, 3);
    return mesh;
}

TEST(CompressedMesh, SkinWeightsAreStoredIn31stsThatTotal31) {
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {4, 0, 0, 0}},
                                   {{0.25f, 0.25f, 0.25f, 0.25f}, {1, 2, 3, 5}},
                                   {{0.5f, 0.5f, 0, 0}, {6, 7, 0, 0}}};
    MeshHandle mesh = MakeSkinnedTriangle(skin);
    CompressedMesh compressed;
    compressed.Compress(*mesh, 1);
    std::vector<uint32_t> weights(compressed.m_Weights.GetNumItems()), bones(compressed.m_BoneIndices.GetNumItems());
    compressed.m_Weights.UnpackInts(weights.data());
    compressed.m_BoneIndices.UnpackInts(bones.data());
    // A vertex's weights end once they reach 31, or after three. The first vertex needs only 31.
    // In the second, 0.25 × 31 truncates to 7 three times and the fourth weight is left out. In
    // the third, 15.5 becomes 15 and the next weight takes the remaining 16.
    EXPECT_EQ(weights, (std::vector<uint32_t>{31, 7, 7, 7, 15, 16}));
    // The fourth bone of the second vertex, 5, is stored even though its weight is not.
    EXPECT_EQ(bones, (std::vector<uint32_t>{4, 1, 2, 3, 5, 6, 7}));

    MeshHandle back = MakeMesh();
    ASSERT_TRUE(compressed.Decompress(*back));
    const std::vector<StoredBoneInfluence>& decoded = back->GetSkin();
    ASSERT_EQ(decoded.size(), 3u);
    EXPECT_EQ(decoded[0].weight[0], 1.0f);
    EXPECT_EQ(decoded[0].weight[1], 0.0f);
    EXPECT_EQ(decoded[0].boneIndex[0], 4);
    EXPECT_EQ(decoded[1].weight[0], float(7 / 31.0));
    // The weight that was left out is what remains of the total: 31 - 3 × 7 = 10.
    EXPECT_EQ(decoded[1].weight[3], float(10 / 31.0));
    EXPECT_EQ(decoded[1].boneIndex[3], 5);
    EXPECT_EQ(decoded[2].weight[1], float(16 / 31.0));
    EXPECT_EQ(decoded[2].boneIndex[1], 7);
}

TEST(CompressedMesh, GeometryComesBackWithinTheLevelsPrecision) {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{-1, 0, 2}, {1, 0.5f, 0}, {0, 1, -2}});
    const Vector3f normals[3] = {{0, 0, 1}, {0.6f, 0, -0.8f}, {0, 1, 0}};
    mesh->SetNormals(normals, 3);
    const Vector2f first[3] = {{0, 0}, {1, 0}, {0, 1}}, second[3] = {{0.5f, 0.5f}, {0.25f, 0}, {1, 1}};
    mesh->SetUv(0, first, 3);
    mesh->SetUv(1, second, 3);
    const ColorRGBA32 colors[3] = {ColorRGBA32(0x01020304u), ColorRGBA32(0xFFFFFFFFu), ColorRGBA32(0x80000080u)};
    mesh->SetColors(colors, 3);
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    const float positionBits[3] = {20, 16, 10};
    for (int32_t level = 1; level <= 3; ++level) {
        CompressedMesh compressed;
        compressed.Compress(*mesh, level);
        // Three vertices with two sets of two floats each make 12 items.
        EXPECT_EQ(compressed.m_UV.GetNumItems(), 12u) << "both sets, 4n items";
        MeshHandle back = MakeMesh();
        ASSERT_TRUE(compressed.Decompress(*back));
        ASSERT_EQ(back->GetVertexCount(), 3u);
        Vector3f p[3];
        back->GetVertices(p);
        // Positions run from -2 to 2 across the axes, a range of 4. Truncation can lose up to one
        // step, which at level 3 is 4 / 1023, or about 0.004.
        const float step = 4.0f / (std::exp2(positionBits[level - 1]) - 1);
        EXPECT_NEAR(p[2].z, -2.0f, step) << level;
        EXPECT_NEAR(p[1].y, 0.5f, step) << level;
        Vector2f uv[3];
        back->GetUv(1, uv);
        EXPECT_NEAR(uv[0].x, 0.5f, 1.0f / 255) << level;
        // The second normal is (0.6, 0, -0.8): x and y leave 1 - 0.36 = 0.64 for z squared, and
        // the root alone would give +0.8.
        const Vector3f n = back->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal).Get(1);
        EXPECT_NEAR(n.z, -0.8f, 0.05f) << "the sign rebuilds z, level " << level;
        EXPECT_EQ(back->GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(2).GetUInt32(),
                  0x80000080u);
        EXPECT_EQ(back->GetTotalIndexCount(), 3u);
    }
}

TEST(CompressedMesh, ASecondUVSetAloneIsDroppedWithAnError) {
    ConsoleCapture console;
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const Vector2f uvs[3] = {};
    mesh->SetUv(1, uvs, 3);
    CompressedMesh compressed;
    compressed.Compress(*mesh, 2);
    EXPECT_TRUE(compressed.m_UV.IsEmpty());
    // Both sets on no vertices pack nothing.
    mesh->SetUv(0, uvs, 3);
    // Clearing with true keeps the channels, so both UV sets are still present but hold no
    // vertices.
    mesh->Clear(true);
    CompressedMesh none;
    none.Compress(*mesh, 2);
    EXPECT_TRUE(none.m_UV.IsEmpty());
    // One message in total: the first mesh caused it, and the second, which has both sets, must
    // not add another.
    EXPECT_EQ(CountOf(console, "Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 "
                               "channel. UVs will be dropped."),
              1);
}

// A compressed triangle in its stored form: three positions at 8 bits over a range of 1.
StoredMesh CompressedTriangle() {
    StoredMesh stored;
    stored.meshCompression = 1;
    stored.subMeshes[0] = {0, 3, 0, 0, 3};
    // Nine items are three positions of three floats. The two bytes of 255 are x of the second
    // vertex and y of the third, and both decode to exactly 1.
    stored.compressed[0] = {9, 1.0f, 0.0f, {0, 0, 0, 255, 0, 0, 0, 255, 0}, 8};
    // Three indices of two bits each, lowest bits first: 00, 01 and 10 read as 0, 1 and 2.
    stored.compressed[9] = {3, 0, 0, {0b100100}, 2};
    return stored;
}

TEST(CompressedMesh, AFileMeshDecompressesWhileItIsRead) {
    MeshHandle mesh = MakeMesh();
    ASSERT_TRUE(CompressedTriangle().ReadInto(*mesh));
    mesh->OnLoaded(kAwakeFromFile);
    ASSERT_EQ(mesh->GetVertexCount(), 3u);
    Vector3f p[3];
    mesh->GetVertices(p);
    EXPECT_EQ(p[1].x, 1.0f);
    EXPECT_EQ(p[2].y, 1.0f);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(0)[1], 1);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(0)[2], 2);
}

TEST(CompressedMesh, MalformedVectorsLeaveAnEmptyMeshWithAnError) {
    struct Case {
        const char* what;
        void (*spoil)(StoredMesh&);
    };
    // Each case breaks one thing. Without its last byte, the position vector has 8 bytes for nine
    // 8-bit items. The 196,611 items of the last case take zero bits each, so they need no data
    // and only the vertex limit can refuse them.
    const Case cases[] = {
        // With data enough for three 33-bit indices, only the bit size is wrong.
        {"bit size above 32",
         [](StoredMesh& m) {
             m.compressed[9].bitSize = 33;
             m.compressed[9].data.resize(13);
         }},
        {"data shorter than its items", [](StoredMesh& m) { m.compressed[0].data.pop_back(); }},
        {"over 65,536 vertices", [](StoredMesh& m) { m.compressed[0] = {3 * 65537, 1, 0, {}, 0}; }},
    };
    for (const Case& c : cases) {
        // A fresh capture and a fresh stored mesh for each case keep messages and damage from
        // carrying over into the next.
        ConsoleCapture console;
        StoredMesh stored = CompressedTriangle();
        c.spoil(stored);
        MeshHandle mesh = MakeMesh();
        stored.ReadInto(*mesh);
        mesh->OnLoaded(kAwakeFromFile);
        EXPECT_EQ(mesh->GetVertexCount(), 0u) << c.what;
        EXPECT_EQ(mesh->GetTotalIndexCount(), 0u) << c.what;
        EXPECT_EQ(CountOf(console, "A compressed mesh does not hold what its counts say"), 1) << c.what;
    }
}

// More normals, colours and weights than vertices: the decoder writes only its one vertex.
TEST(CompressedMesh, SurplusItemsAreNotWrittenPastTheVertices) {
    StoredMesh stored;
    stored.meshCompression = 1;
    stored.compressed[0] = {3, 1.0f, 0.0f, {0, 0, 0}, 8};
    // A normal takes two items, so 400 make 200 normals. Their sign bits fill 25 bytes, and 200
    // colours of 32 bits fill 800, so every vector has the data its count promises.
    stored.compressed[3] = {400, 1.0f, 0.0f, std::vector<uint8_t>(400, 0x10), 8};
    stored.compressed[6] = {200, 0, 0, std::vector<uint8_t>(25, 0xFF), 1};
    stored.compressed[10] = {200, 0, 0, std::vector<uint8_t>(800, 0x11), 32};
    // Each 0x1F is 31, a full weight that completes a vertex by itself, so these items describe
    // 300 influences for a single vertex.
    stored.compressed[5] = {300, 0, 0, std::vector<uint8_t>(300, 0x1F), 8};
    stored.compressed[8] = {300, 0, 0, std::vector<uint8_t>(300, 0), 8};
    MeshHandle mesh = MakeMesh();
    ASSERT_TRUE(stored.ReadInto(*mesh));
    EXPECT_EQ(mesh->GetVertexCount(), 1u);
    EXPECT_EQ(mesh->GetSkin().size(), 1u);
    EXPECT_EQ(mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(0).GetUInt32(),
              0x11111111u);
}

// Three keys a quarter of a second apart, with the same rotation and with x slopes of 0, 0.1 and
// 0.2.
AnimationCurveQuaternion MakeCurve(bool differentSlopes) {
    AnimationCurveQuaternion curve;
    for (int i = 0; i < 3; ++i) {
        AnimationCurveQuaternion::Keyframe key(0.25f * float(i), Quaternionf(0, 0, 0, 1));
        key.inSlope = Quaternionf(0.1f * float(i), 0, 0, 0);
        key.outSlope = key.inSlope;
        // One key whose two slopes differ is enough to make the whole curve store both sets.
        if (differentSlopes && i == 1)
            key.outSlope = Quaternionf(0, 0.5f, 0, 0);
        curve.AddKey(key);
    }
    curve.SetPostInfinity(AnimationCurveQuaternion::kRepeat);
    return curve;
}

TEST(CompressedAnimationCurve, SlopesAreStoredOnceWhenEveryKeysTwoAgree) {
    for (bool different : {false, true}) {
        CompressedAnimationCurve compressed;
        compressed.Compress(MakeCurve(different));
        // Three keys with four slope components make 12 items, or 24 when in and out slopes are
        // kept apart.
        EXPECT_EQ(compressed.m_Slopes.GetNumItems(), different ? 24u : 12u);
        AnimationCurveQuaternion back;
        ASSERT_TRUE(compressed.Decompress(back));
        ASSERT_EQ(back.GetKeyCount(), 3);
        EXPECT_FLOAT_EQ(back.GetKey(2).time, 0.5f);
        EXPECT_NEAR(back.GetKey(1).outSlope.y, different ? 0.5f : 0.0f, 0.02f);
        EXPECT_NEAR(back.GetKey(2).inSlope.x, 0.2f, 0.02f);
        EXPECT_NEAR(back.GetKey(0).value.w, 1.0f, 1e-5f);
        EXPECT_EQ(back.GetPostInfinity(), AnimationCurveQuaternion::kRepeat);
    }
}

TEST(CompressedAnimationCurve, KeyTimesAreTruncatedToHundredths) {
    AnimationCurveQuaternion curve;
    curve.AddKey(AnimationCurveQuaternion::Keyframe(0.0f, Quaternionf(0, 0, 0, 1)));
    curve.AddKey(AnimationCurveQuaternion::Keyframe(0.019f, Quaternionf(0, 0, 0, 1)));
    CompressedAnimationCurve compressed;
    compressed.Compress(curve);
    AnimationCurveQuaternion back;
    ASSERT_TRUE(compressed.Decompress(back));
    ASSERT_EQ(back.GetKeyCount(), 2);
    // 0.019 is 1.9 hundredths and is cut to 1; rounding would have given 0.02.
    EXPECT_FLOAT_EQ(back.GetKey(1).time, 0.01f);
}

// Stands for a stored record whose item count says what it likes: the read pass bounds the data
// by the bytes left, not the count.
struct StoredItemCount {
    uint32_t numItems;
    // Reporting a read makes the vector take its values from this object rather than write them
    // out.
    bool IsReading() const { return true; }
    void Align() {}
    // Overload resolution prefers this plain function for a uint32_t, and the name check limits
    // the change to the item count.
    void Transfer(uint32_t& value, const char* name) {
        if (std::string_view(name) == "m_NumItems")
            value = numItems;
    }
    // All other fields, the data among them, stay as Compress left them, so only the count
    // disagrees.
    template <class T>
    void Transfer(T&, const char*) {}
};

TEST(CompressedAnimationCurve, RefusesVectorsThatDisagreeOrOutrunTheirData) {
    struct Case {
        const char* what;
        PackedBitVector CompressedAnimationCurve::*vector;
        uint32_t numItems;
    };
    // The curve has three keys, so 2 values are too few. Its slopes hold 24 items, so 18 stay
    // within the data and are wrong only because three keys need 12 or 24.
    const Case cases[] = {
        {"times without data", &CompressedAnimationCurve::m_Times, 0xFFFFFFFFu},
        {"values of fewer keys", &CompressedAnimationCurve::m_Values, 2},
        {"values without data", &CompressedAnimationCurve::m_Values, 1000},
        {"slopes of neither 4 nor 8 per key", &CompressedAnimationCurve::m_Slopes, 18},
    };
    for (const Case& c : cases) {
        CompressedAnimationCurve compressed;
        compressed.Compress(MakeCurve(true));
        StoredItemCount stored{c.numItems};
        (compressed.*c.vector).Transfer(stored);
        AnimationCurveQuaternion back;
        // A key that was there beforehand shows that a refusal comes before anything is written to
        // the target.
        back.AddKey(AnimationCurveQuaternion::Keyframe(4.0f, Quaternionf(0, 0, 0, 1)));
        EXPECT_FALSE(compressed.Decompress(back)) << c.what;
        ASSERT_EQ(back.GetKeyCount(), 1) << c.what;
        EXPECT_EQ(back.GetKey(0).time, 4.0f) << c.what;
    }
}

} // namespace
} // namespace Orvex
