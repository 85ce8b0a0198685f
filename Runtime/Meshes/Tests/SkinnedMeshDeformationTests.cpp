/*
 * Runs the mesh deformation on small vertex arrays and compares the result with values worked out
 * by hand or with another path through the code. MakeInfo describes the source and output arrays;
 * a test then adds blend shapes, bones or both and calls DeformSkinnedMesh, a single kernel or the
 * job version. Where temporary memory is used, the counts are set first, AllocateTempMemory
 * follows, then weights and poses are written, and FreeTempMemory comes after the deformation.
 * Outputs start at zero, so anything left unwritten can be recognised.
 */
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/SkinnedMeshDeformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// A packed vertex: position, normal, tangent.
struct Vertex {
    // The ten floats must stay contiguous and in this order: MakeInfo gives offsets 12 and 24, and
    // the kernel comparison walks all ten from position[0].
    float position[3];
    float normal[3];
    float tangent[4];
};
// 12 + 12 + 16 bytes. Padding would break the fixed offsets and put undefined bytes into the
// memcmp checks.
static_assert(sizeof(Vertex) == 40);

// Matrices are stored column by column, so the translation sits in elements 12 to 14.
Matrix4x4f Translation(float x, float y, float z) {
    Matrix4x4f m;
    m.SetIdentity();
    m.m_Data[12] = x;
    m.m_Data[13] = y;
    m.m_Data[14] = z;
    return m;
}

// Rotation by 90 degrees about z, scaled by s, then moved by (tx, 0, 0).
Matrix4x4f TurnScaleMove(float s, float tx) {
    // Maps (x, y, z) to (-s*y + tx, s*x, s*z). With s = 2 and tx = 3, (1, 0, 0) becomes (3, 2, 0).
    Matrix4x4f m;
    m.SetIdentity();
    m.m_Data[0] = 0;
    m.m_Data[1] = s;
    m.m_Data[4] = -s;
    m.m_Data[5] = 0;
    m.m_Data[10] = s;
    m.m_Data[12] = tx;
    return m;
}

// The record keeps raw pointers into both vectors, so they must outlive it and must not be
// resized. The output must already have as many vertices as the source. Bones and blend shapes are
// left for the caller to add.
SkinMeshInfo MakeInfo(const std::vector<Vertex>& source, std::vector<Vertex>& output) {
    SkinMeshInfo info;
    info.inVertices = reinterpret_cast<const uint8_t*>(source.data());
    info.outVertices = reinterpret_cast<uint8_t*>(output.data());
    info.inStride = info.outStride = sizeof(Vertex);
    info.normalOffset = 12;
    info.tangentOffset = 24;
    info.skinNormals = info.skinTangents = true;
    info.vertexCount = static_cast<int32_t>(source.size());
    return info;
}

// One channel "smile" with the given frames, each moving vertex 0 by (1, 0, 0) with normal delta
// (0, 1, 0) and tangent delta (0, 0, 1).
BlendShapeData MakeShapes(const std::vector<float>& fullWeights, bool frameNormals = true) {
    BlendShapeData data;
    for (size_t frame = 0; frame < fullWeights.size(); ++frame) {
        BlendShapeVertex delta;
        // The delta grows with the frame, 1 for frame 0 and 2 for frame 1, so the resulting x
        // shows which frames were applied and how strongly.
        delta.vertex = Vector3f(static_cast<float>(frame + 1), 0, 0);
        delta.normal = Vector3f(0, 1, 0);
        delta.tangent = Vector3f(0, 0, 1);
        delta.index = 0;
        data.vertices.push_back(delta);
        // Frame f owns exactly one vertex record, the one at index f; the flags say whether its
        // normal and tangent deltas count.
        data.shapes.push_back({static_cast<uint32_t>(frame), 1, frameNormals, frameNormals});
    }
    MeshBlendShapeChannel channel;
    channel.name.Assign("smile", kMemGeometry);
    // Set by hand rather than computed from the name; ChannelLookups searches for this same 7.
    channel.nameHash = 7;
    channel.frameIndex = 0;
    channel.frameCount = static_cast<int32_t>(fullWeights.size());
    data.channels.push_back(channel);
    // Runs parallel to the shapes: entry f is the channel weight at which frame f applies in full.
    // The values are expected in ascending order, though neighbours may be equal.
    data.fullWeights = fullWeights;
    return data;
}

// The x that blend shapes give vertex 0 at x = 0: frame f adds (f + 1) × its weight.
float BlendedX(const BlendShapeData& data, float weight) {
    // Vertex 0 starts at x = 0, so its final x is the sum of the weighted deltas alone. Vertex 1
    // belongs to no frame and is there to catch stray writes.
    std::vector<Vertex> source(2, Vertex{{0, 0, 0}, {0, 0, 1}, {1, 0, 0, -1}}), output(2);
    SkinMeshInfo info = MakeInfo(source, output);
    info.blendShapes = &data;
    info.blendShapeCount = 1;
    info.AllocateTempMemory();
    // The weights can be written only once AllocateTempMemory has provided the array.
    info.blendShapeWeights[0] = weight;
    DeformSkinnedMesh(info);
    info.FreeTempMemory();
    EXPECT_EQ(std::memcmp(&output[1], &source[1], sizeof(Vertex)), 0) << "only the frame's vertex moves";
    return output[0].position[0];
}

// The comparison covers all 80 bytes, so normals and the tangents' fourth component must come
// through unchanged too.
TEST(SkinnedMeshDeformation, WithNeitherBonesNorShapesTheSourceIsCopied) {
    std::vector<Vertex> source = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, -1}}, {{4, 5, 6}, {1, 0, 0}, {0, 1, 0, 1}}};
    std::vector<Vertex> output(2);
    SkinMeshInfo info = MakeInfo(source, output);
    DeformSkinnedMesh(info);
    EXPECT_EQ(std::memcmp(output.data(), source.data(), sizeof(Vertex) * 2), 0);
}

TEST(SkinnedMeshDeformation, FramesApplyAtTheirInterpolatedWeights) {
    // Below the first full weight, frame 0 fades in: 25 / 50 = 0.5, giving x = 0.5. Between frames
    // the two are mixed: 75 is half way from 50 to 100, so 0.5 * 1 + 0.5 * 2 = 1.5. Past the last
    // frame the weight is held, so 150 gives the same 2 as 100.
    const BlendShapeData twoFrames = MakeShapes({50, 100});
    struct Case {
        float weight, x;
    };
    // Frame 0 adds 1 at full weight, frame 1 adds 2.
    for (const Case c : {Case{25, 0.5f}, Case{75, 0.5f + 1.0f}, Case{100, 2}, Case{150, 2}})
        EXPECT_FLOAT_EQ(BlendedX(twoFrames, c.weight), c.x) << "weight " << c.weight;
    const BlendShapeData oneFrame = MakeShapes({100});
    // A lone frame scales from zero, 50 / 100 = 0.5, and stops at its full weight, so 200 gives 1.
    EXPECT_FLOAT_EQ(BlendedX(oneFrame, 50), 0.5f);
    EXPECT_FLOAT_EQ(BlendedX(oneFrame, 200), 1);
    const BlendShapeData atFullWeightOne = MakeShapes({1});
    // A tiny weight counts as none: 0.0001 leaves the vertex exactly where it was, while 0.0002
    // already moves it.
    EXPECT_EQ(BlendedX(atFullWeightOne, 0.0001f), 0);
    EXPECT_FLOAT_EQ(BlendedX(atFullWeightOne, 0.0002f), 0.0002f);
}

TEST(SkinnedMeshDeformation, NeighbouringFramesOfOneFullWeightApplyTheLaterOne) {
    // Frames 0 and 1 share full weight 50, so interpolating between them would divide by 50 - 50 =
    // 0. The expected 2 is frame 1's delta alone.
    const float x = BlendedX(MakeShapes({50, 50, 100}), 50);
    EXPECT_FALSE(std::isnan(x));
    EXPECT_FLOAT_EQ(x, 2);
}

TEST(SkinnedMeshDeformation, FrameNormalsAndTangentsFollowTheFlags) {
    struct Case {
        bool frameNormals, meshTangents;
        float normalY, tangentZ;
    };
    // A tangent delta needs both flags: the frame must carry it and the mesh must have tangents.
    // The position moves by 1 in all three cases.
    for (const Case c : {Case{true, true, 1, 1}, Case{true, false, 1, 0}, Case{false, true, 0, 0}}) {
        const BlendShapeData data = MakeShapes({100}, c.frameNormals);
        std::vector<Vertex> source(1, Vertex{{0, 0, 0}, {0, 0, 1}, {1, 0, 0, -1}}), output(1);
        SkinMeshInfo info = MakeInfo(source, output);
        info.skinTangents = c.meshTangents;
        info.blendShapes = &data;
        info.blendShapeCount = 1;
        info.AllocateTempMemory();
        info.blendShapeWeights[0] = 100;
        DeformSkinnedMesh(info);
        info.FreeTempMemory();
        EXPECT_FLOAT_EQ(output[0].position[0], 1);
        // The sum isn't normalised: (0, 0, 1) plus (0, 1, 0) leaves y at 1, where a unit vector
        // would have about 0.707.
        EXPECT_FLOAT_EQ(output[0].normal[1], c.normalY);
        EXPECT_FLOAT_EQ(output[0].tangent[2], c.tangentZ);
        EXPECT_FLOAT_EQ(output[0].tangent[3], -1) << "the handedness never changes";
    }
}

TEST(SkinnedMeshDeformation, TwoHalfBonesMoveAVertexHalfWay) {
    std::vector<Vertex> source(1, Vertex{{1, 1, 1}, {0, 1, 0}, {1, 0, 0, 1}}), output(1);
    SkinMeshInfo info = MakeInfo(source, output);
    // Weights first, then bone indices. Bone 0 puts the vertex at (3, 1, 1) and bone 1 leaves it
    // at (1, 1, 1); half of each gives (2, 1, 1).
    const BoneInfluence2 influence = {{0.5f, 0.5f}, {0, 1}};
    info.boneInfluences = &influence;
    info.bonesPerVertex = 2;
    info.boneCount = 2;
    info.AllocateTempMemory();
    info.cachedPose[0] = Translation(2, 0, 0);
    info.cachedPose[1].SetIdentity();
    DeformSkinnedMesh(info);
    info.FreeTempMemory();
    EXPECT_FLOAT_EQ(output[0].position[0], 2);
    EXPECT_FLOAT_EQ(output[0].position[1], 1);
    EXPECT_FLOAT_EQ(output[0].normal[1], 1) << "directions ignore the translation";
}

// The order shows in the result. Shape first gives (1, 0, 0), which turns and moves to (5, 1, 0);
// bones first would give (5, 0, 0) and then (6, 0, 0).
TEST(SkinnedMeshDeformation, BlendShapesThenBones) {
    const BlendShapeData data = MakeShapes({100});
    std::vector<Vertex> source(1, Vertex{{0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}}), output(1);
    SkinMeshInfo info = MakeInfo(source, output);
    const int32_t bone = 0;
    // With one bone per vertex the influences are plain int32_t bone indices without weights.
    info.boneInfluences = &bone;
    info.bonesPerVertex = 1;
    info.boneCount = 1;
    info.blendShapes = &data;
    info.blendShapeCount = 1;
    info.AllocateTempMemory();
    info.cachedPose[0] = TurnScaleMove(1, 5);
    info.blendShapeWeights[0] = 100;
    DeformSkinnedMesh(info);
    info.FreeTempMemory();
    // (1, 0, 0) turned to (0, 1, 0), then moved by (5, 0, 0).
    EXPECT_FLOAT_EQ(output[0].position[0], 5);
    EXPECT_FLOAT_EQ(output[0].position[1], 1);
}

// Three vertices with distinct influences over three bones of different rotations and scales.
struct KernelFixture {
    std::vector<Vertex> source = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, -1}},
                                  {{-4, 0.5f, 2}, {0.6f, 0.8f, 0}, {0, 0, 1, 1}},
                                  {{0.25f, -3, 7}, {0, 0, 1}, {0, 1, 0, -1}}};
    Matrix4x4f bones[3] = {TurnScaleMove(1, 0), TurnScaleMove(2, 3), Translation(0.5f, -1, 4)};
    std::vector<int32_t> one = {0, 1, 2};
    std::vector<BoneInfluence2> two = {{{0.75f, 0.25f}, {0, 1}}, {{0.5f, 0.5f}, {2, 1}}, {{1, 0}, {1, 0}}};
    std::vector<BoneInfluence> four = {{{0.4f, 0.3f, 0.2f, 0.1f}, {0, 1, 2, 0}},
                                       {{0.25f, 0.25f, 0.25f, 0.25f}, {2, 2, 1, 0}},
                                       {{0.9f, 0.1f, 0, 0}, {1, 2, 0, 0}}};

    // The record points into the fixture and the output, so both must outlive it. cachedPose is
    // the fixture's own array; these records therefore go through neither AllocateTempMemory nor
    // FreeTempMemory.
    SkinMeshInfo Info(int32_t bonesPerVertex, std::vector<Vertex>& output) {
        SkinMeshInfo info = MakeInfo(source, output);
        info.bonesPerVertex = bonesPerVertex;
        info.boneCount = 3;
        info.cachedPose = bones;
        // bonesPerVertex decides how the untyped pointer is read, so the array must match it. Any
        // count other than 1 or 2 gets the four-bone records, which gives the test with 3 bones a
        // valid pointer.
        info.boneInfluences = bonesPerVertex == 1   ? static_cast<const void*>(one.data())
                              : bonesPerVertex == 2 ? static_cast<const void*>(two.data())
                                                    : static_cast<const void*>(four.data());
        return info;
    }
};

TEST(SkinnedMeshDeformation, VectorAndPortableKernelsAgree) {
    KernelFixture fixture;
    for (int32_t bonesPerVertex : {1, 2, 4}) {
        std::vector<Vertex> vector(3), portable(3);
        SkinMeshInfo info = fixture.Info(bonesPerVertex, vector);
        // The vector kernel returns whether it took the record. Without this check a refusal would
        // leave zeros to be compared with the portable result.
        ASSERT_TRUE(SkinMeshOptimized(info));
        // Only the destination changes, so both kernels read identical input.
        info.outVertices = reinterpret_cast<uint8_t*>(portable.data());
        SkinMeshGeneric(info);
        for (size_t i = 0; i < 3; ++i) {
            const float* a = &vector[i].position[0];
            const float* b = &portable[i].position[0];
            for (int k = 0; k < 10; ++k)
                EXPECT_FLOAT_EQ(a[k], b[k]) << bonesPerVertex << " bones, vertex " << i << " float " << k;
        }
    }
    // The hand-computed first vertex under one bone: (1, 2, 3) turned to (-2, 1, 3).
    std::vector<Vertex> output(3);
    SkinMeshGeneric(fixture.Info(1, output));
    EXPECT_FLOAT_EQ(output[0].position[0], -2);
    EXPECT_FLOAT_EQ(output[0].position[1], 1);
    EXPECT_FLOAT_EQ(output[0].position[2], 3);
    // The tangent (1, 0, 0) turns to (0, 1, 0) like any direction, while its fourth component is
    // carried over.
    EXPECT_FLOAT_EQ(output[0].tangent[1], 1);
    EXPECT_FLOAT_EQ(output[0].tangent[3], -1);
}

TEST(SkinnedMeshDeformation, TangentsWithoutNormalsSkinPositionsOnly) {
    KernelFixture fixture;
    std::vector<Vertex> output(3);
    SkinMeshInfo info = fixture.Info(1, output);
    // Tangents stay switched on, a combination the vector kernel refuses; DeformSkinnedMesh must
    // still skin the positions.
    info.skinNormals = false;
    EXPECT_FALSE(SkinMeshOptimized(info));
    DeformSkinnedMesh(info);
    EXPECT_FLOAT_EQ(output[0].position[0], -2);
    // Every source tangent has 1 or -1 as its fourth component and every source normal a non-zero
    // sum, so writing either would normally show against the zeroed output.
    for (const Vertex& vertex : output)
        EXPECT_EQ(vertex.normal[0] + vertex.normal[1] + vertex.normal[2] + vertex.tangent[3], 0);
}

TEST(SkinnedMeshDeformation, OtherBoneCountsWriteNothing) {
    KernelFixture fixture;
    std::vector<Vertex> output(3);
    // Three influences per vertex match no kernel, so the output keeps the zeros it was created
    // with.
    SkinMeshInfo info = fixture.Info(3, output);
    DeformSkinnedMesh(info);
    for (const Vertex& vertex : output)
        EXPECT_EQ(vertex.position[0], 0);
}

TEST(SkinnedMeshDeformation, JobsOnWorkersGiveTheMainThreadsVertices) {
    KernelFixture fixture;
    constexpr int kRecords = 16;
    // Each record has its own output while all share the fixture's input, which the jobs only
    // read.
    std::vector<std::vector<Vertex>> onWorkers(kRecords, std::vector<Vertex>(3));
    std::vector<Vertex> onMain(3);
    std::vector<SkinMeshInfo> records;
    // All records are in place before the first job is submitted: a later push_back could move the
    // vector and leave jobs with dangling pointers.
    for (int i = 0; i < kRecords; ++i)
        records.push_back(fixture.Info(4, onWorkers[static_cast<size_t>(i)]));
    SkinMeshInfo main = fixture.Info(4, onMain);
    DeformSkinnedMesh(main);
    JobScheduler scheduler(3, JobScheduler::kGroupCount, -1);
    // The group is opened for exactly as many jobs as the loop submits.
    const int32_t group = scheduler.BeginGroup(kRecords);
    for (SkinMeshInfo& record : records)
        ASSERT_TRUE(scheduler.SubmitJob(group, &DeformSkinnedMeshJob, &record, nullptr));
    // The outputs may be read only after this wait.
    scheduler.WaitForGroup(group);
    // Compared byte for byte, with no rounding allowance, since the same code on the same input
    // must give the same bits on any thread.
    for (const std::vector<Vertex>& output : onWorkers)
        EXPECT_EQ(std::memcmp(output.data(), onMain.data(), sizeof(Vertex) * 3), 0);
}

TEST(BlendShapeData, ChannelLookups) {
    BlendShapeData data = MakeShapes({100});
    EXPECT_STREQ(data.GetChannelName(0), "smile");
    // Indices on either side of the valid range give an empty name, not null, so the result can be
    // used as a string without a check.
    EXPECT_STREQ(data.GetChannelName(-1), "");
    EXPECT_STREQ(data.GetChannelName(1), "");
    EXPECT_EQ(data.GetChannelIndex("smile"), 0);
    EXPECT_EQ(data.GetChannelIndex("frown"), -1);
    EXPECT_EQ(data.GetChannelIndexByHash(7), 0);
    EXPECT_EQ(data.GetChannelIndexByHash(8), -1);
    data.Clear();
    EXPECT_TRUE(data.channels.empty() && data.vertices.empty() && data.fullWeights.empty());
    // Clear must give the memory back as well as empty the arrays.
    EXPECT_EQ(data.channels.capacity(), 0u);
}

} // namespace
} // namespace Orvex
