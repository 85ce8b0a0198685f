#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

using Indices = std::vector<uint16_t>;

// Borrows the vector's storage, so the vector has to outlive the view and must not be resized
// meanwhile.
IndexBufferData View(const Indices& indices) {
    return {indices.data(), static_cast<uint32_t>(indices.size())};
}

TEST(GfxDeviceStaticBatching, StripsJoinWithDegeneratePairsAndKeepTheirWinding) {
    RecordingGfxDevice device;
    RecordingVBO buffer;
    const Indices first = {0, 1, 2, 3};
    const Indices second = {4, 5, 6};
    Matrix4x4f matrix;
    matrix.SetIdentity();
    ASSERT_TRUE(device.BeginStaticBatching(VertexChannelBindings(), kPrimitiveTriangleStrip));
    device.StaticBatchMesh(10, 4, View(first), 0, 4);
    device.StaticBatchMesh(4, 3, View(second), 0, 3);
    device.EndStaticBatching(buffer, matrix, 0, 0);
    ASSERT_EQ(buffer.GetDraws().size(), 1u);
    const RecordingVBO::Draw& draw = buffer.GetDraws()[0];
    // Between the strips the last index 3 and the next first index 4 are repeated, which gives
    // only triangles without area. The second strip then starts at position 6, an even one, so its
    // triangles keep their facing. Its odd length of 3 is filled up with another 6, leaving an
    // even position for a strip that might follow.
    EXPECT_EQ(draw.indices, (Indices{0, 1, 2, 3, 3, 4, 4, 5, 6, 6}));
    EXPECT_EQ(draw.firstVertex, 4u);
    // The range spans both meshes: it starts at the smaller first vertex, 4, and ends at the
    // larger end, 10 + 4 = 14. The vertex count is the sum 4 + 3, not the width of that range.
    EXPECT_EQ(draw.vertexEnd, 14u);
    EXPECT_EQ(draw.vertexCount, 7u);
    const GfxDeviceStats::DrawStats& stats = device.GetFrameStats().GetDraw();
    EXPECT_EQ(stats.batches, 1u);
    EXPECT_EQ(stats.batchedCalls, 2u);
    // A strip of 10 indices counts as 10 - 2 = 8 triangles, the degenerate ones included.
    EXPECT_EQ(stats.batchedTriangles, 8u);
    EXPECT_EQ(stats.batchedVertices, 7u);
}

TEST(GfxDeviceStaticBatching, AMeshPastTheScratchIsReportedAndLeftOut) {
    ConsoleCapture console;
    RecordingGfxDevice device;
    RecordingVBO buffer;
    // Two short of the limit: this mesh fits, and the three indices of the triangle after it would
    // go one past the end.
    const Indices large(GfxDevice::kStaticBatchIndexLimit - 2, 0);
    const Indices triangle = {0, 1, 2};
    Matrix4x4f matrix;
    matrix.SetIdentity();
    device.BeginStaticBatching(VertexChannelBindings(), kPrimitiveTriangles);
    device.StaticBatchMesh(0, 3, View(large), 0, static_cast<uint32_t>(large.size()));
    device.StaticBatchMesh(0, 3, View(triangle), 0, 3);
    // An offset past the mesh's own indices is refused too.
    device.StaticBatchMesh(0, 3, View(triangle), 2, 3);
    device.EndStaticBatching(buffer, matrix, 0, 0);
    ASSERT_EQ(buffer.GetDraws().size(), 1u);
    // Only the large mesh is drawn and counted; a refused mesh does not undo what was already
    // collected.
    EXPECT_EQ(buffer.GetDraws()[0].indices.size(), large.size());
    EXPECT_EQ(device.GetFrameStats().GetDraw().batchedCalls, 1u);
    EXPECT_NE(console.GetText().find("does not fit the static batch"), std::string::npos);
}

// Positions, normals and uvs in one stream of 32 bytes.
struct PackedMesh {
    explicit PackedMesh(uint32_t vertexCount) : bytes(vertexCount * 32) {
        for (uint32_t v = 0; v < vertexCount; ++v) {
            // Position (v, 0, 0), normal (0, 1, 0) and uv (0.5, v): the vertex number appears
            // twice, so a test can tell which source vertex landed where.
            const float values[8] = {float(v), 0, 0, 0, 1, 0, 0.5f, float(v)};
            std::memcpy(bytes.data() + v * 32, values, sizeof(values));
        }
        data.channels[0] = {0, 0, 0, 3};
        data.channels[1] = {0, 12, 0, 3};
        data.channels[3] = {0, 24, 0, 2};
        // Bits 0, 1 and 3 name the channels described above, at byte offsets 0, 12 and 24 of the
        // 32-byte vertex.
        data.streams[0] = {0b1011, 0, 32, 0, 0};
        data.buffer = bytes.data();
        data.bufferSize = static_cast<uint32_t>(bytes.size());
        data.vertexCount = vertexCount;
    }
    std::vector<uint8_t> bytes;
    VertexBufferData data;
};

constexpr uint32_t kPositionNormalUV = 0b1011;

TEST(GfxDeviceDynamicBatching, QuadsBecomeTrianglesShiftedIntoTheBatch) {
    RecordingGfxDevice device;
    RecordingDynamicVBO& dynamic = device.GetRecordingDynamicVBO();
    PackedMesh mesh(8);
    const Indices quad = {0, 1, 2, 3};
    const Indices secondQuad = {4, 5, 6, 7};
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(10, 0, 0));
    ASSERT_TRUE(
        device.BeginDynamicBatching(VertexChannelBindings(), kPositionNormalUV, 8, 8, kPrimitiveQuads));
    // Room is requested for 8 quad indices but reserved for the triangles they become: 8 / 4 * 6 =
    // 12.
    EXPECT_EQ(dynamic.m_Indices.size(), 12u);
    EXPECT_EQ(dynamic.m_Kind, DynamicVBO::kQuads);
    device.DynamicBatchMesh(moved, mesh.data, 0, 4, View(quad), 0, 4);
    device.DynamicBatchMesh(moved, mesh.data, 4, 4, View(secondQuad), 0, 4);
    // Drops the calls recorded so far, so that the first one inspected below comes from
    // EndDynamicBatching.
    device.ClearCalls();
    device.EndDynamicBatching(0);

    // The second mesh starts at source vertex 4 and lands at batch vertex 4, so its index 4
    // becomes 4 - 4 + 4 = 4.
    EXPECT_EQ(dynamic.m_Indices, (Indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(dynamic.m_ReleasedVertices, 8u);
    EXPECT_EQ(dynamic.m_ReleasedIndices, 12u);
    EXPECT_EQ(dynamic.m_Draws, 1);
    float vertex[8];
    // Batch vertex 5 is source vertex 5: its x of 5 is moved by 10 to 15, while the normal's y and
    // the uv are not touched by the translation.
    std::memcpy(vertex, dynamic.m_Vertices.data() + 5 * 32, sizeof(vertex));
    EXPECT_EQ(vertex[0], 15.0f);
    EXPECT_EQ(vertex[4], 1.0f);
    EXPECT_EQ(vertex[7], 5.0f);
    // Pre-transformed vertices are drawn with the identity.
    EXPECT_EQ(device.GetCalls()[0].rfind("SetWorldMatrix(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)", 0), 0u);
    // The twelve written indices are counted by the batch's topology, as quads.
    EXPECT_EQ(device.GetFrameStats().GetDraw().batchedTriangles, 6u);
}

TEST(GfxDeviceDynamicBatching, InterleavedAndSplitStreamsGiveTheSameVertices) {
    PackedMesh packed(3);
    // The same vertices with positions and normals in stream 0 and uvs in stream 1.
    std::vector<uint8_t> split(3 * 24 + 3 * 8);
    // Each 32-byte vertex is cut into 24 bytes of position and normal and 8 bytes of uv; the uvs
    // start at 3 * 24 = 72.
    for (int v = 0; v < 3; ++v) {
        std::memcpy(split.data() + v * 24, packed.bytes.data() + v * 32, 24);
        std::memcpy(split.data() + 72 + v * 8, packed.bytes.data() + v * 32 + 24, 8);
    }
    VertexBufferData splitData;
    splitData.channels[0] = {0, 0, 0, 3};
    splitData.channels[1] = {0, 12, 0, 3};
    splitData.channels[3] = {1, 0, 0, 2};
    splitData.streams[0] = {0b11, 0, 24, 0, 0};
    splitData.streams[1] = {0b1000, 72, 8, 0, 0};
    splitData.buffer = split.data();
    splitData.bufferSize = static_cast<uint32_t>(split.size());
    splitData.vertexCount = 3;
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(1, 2, 3), Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f), Vector3f(2, 2, 2));
    const Indices triangle = {0, 1, 2};
    std::vector<uint8_t> results[2];
    for (int pass = 0; pass < 2; ++pass) {
        // A new device for each pass, so neither result can contain vertices left over from the
        // other.
        RecordingGfxDevice device;
        ASSERT_TRUE(device.BeginDynamicBatching(VertexChannelBindings(), kPositionNormalUV, 3, 3,
                                                kPrimitiveTriangles));
        device.DynamicBatchMesh(matrix, pass == 0 ? packed.data : splitData, 0, 3, View(triangle), 0, 3);
        device.EndDynamicBatching(0);
        results[pass] = device.GetRecordingDynamicVBO().m_Vertices;
    }
    ASSERT_EQ(results[0].size(), results[1].size());
    // Compared float by float with a tolerance and not byte by byte, since the two layouts may
    // round differently while transforming.
    for (size_t i = 0; i < results[0].size(); i += 4) {
        float a = 0, b = 0;
        std::memcpy(&a, results[0].data() + i, 4);
        std::memcpy(&b, results[1].data() + i, 4);
        EXPECT_NEAR(a, b, 1e-5f) << "byte " << i;
    }
}

TEST(GfxDeviceDynamicBatching, MeshesPastTheCapacityAreLeftOut) {
    ConsoleCapture console;
    RecordingGfxDevice device;
    RecordingDynamicVBO& dynamic = device.GetRecordingDynamicVBO();
    PackedMesh mesh(6);
    const Indices triangle = {0, 1, 2};
    const Indices outside = {0, 1, 5};
    Matrix4x4f identity;
    identity.SetIdentity();
    ASSERT_TRUE(
        device.BeginDynamicBatching(VertexChannelBindings(), kPositionNormalUV, 4, 6, kPrimitiveTriangles));
    device.DynamicBatchMesh(identity, mesh.data, 0, 3, View(triangle), 0, 3);
    // Three more vertices would make 6 where the batch has room for 4, so the whole mesh is left
    // out, not cut off.
    device.DynamicBatchMesh(identity, mesh.data, 0, 3, View(triangle), 0, 3);
    // By its counts this one would fit, with 3 + 1 = 4 vertices and 3 + 3 = 6 indices, but its
    // indices reach beyond the single vertex it brings.
    device.DynamicBatchMesh(identity, mesh.data, 0, 1, View(outside), 0, 3);
    device.EndDynamicBatching(0);
    EXPECT_EQ(dynamic.m_ReleasedVertices, 3u);
    EXPECT_EQ(dynamic.m_ReleasedIndices, 3u);
    EXPECT_NE(console.GetText().find("does not fit the dynamic batch"), std::string::npos);

    // More than 16-bit indices can name is refused however large the chunk.
    dynamic.m_MaxVertices = 70000;
    // The chunk is now granted at this size, so the refusal has to come from the mesh call: 16
    // bits reach only up to vertex 65535.
    ASSERT_TRUE(device.BeginDynamicBatching(VertexChannelBindings(), 1, 70000, 3, kPrimitiveTriangles));
    std::vector<uint8_t> many(70000 * 12);
    VertexBufferData big;
    big.channels[0] = {0, 0, 0, 3};
    big.streams[0] = {1, 0, 12, 0, 0};
    big.buffer = many.data();
    big.bufferSize = static_cast<uint32_t>(many.size());
    big.vertexCount = 70000;
    device.DynamicBatchMesh(identity, big, 0, 70000, View(triangle), 0, 3);
    device.EndDynamicBatching(0);
    // The batch was opened and closed as usual, yet nothing was written, so zero vertices are
    // released.
    EXPECT_EQ(dynamic.m_ReleasedVertices, 0u);
}

TEST(GfxDeviceDynamicBatching, WithoutAnOpenBatchNothingIsWrittenOrDrawn) {
    RecordingGfxDevice device;
    RecordingDynamicVBO& dynamic = device.GetRecordingDynamicVBO();
    dynamic.m_MaxVertices = 2;
    PackedMesh mesh(3);
    const Indices triangle = {0, 1, 2};
    Matrix4x4f identity;
    identity.SetIdentity();
    // Three vertices are asked for where the buffer offers 2, so no batch is opened.
    EXPECT_FALSE(
        device.BeginDynamicBatching(VertexChannelBindings(), kPositionNormalUV, 3, 3, kPrimitiveTriangles));
    device.DynamicBatchMesh(identity, mesh.data, 0, 3, View(triangle), 0, 3);
    device.DynamicBatchAppendVertices(identity, mesh.bytes.data(), 3, triangle.data(), 3);
    // Callers need not guard the later calls after a refused Begin: adding and ending do nothing
    // then, and no batch is counted.
    device.EndDynamicBatching(0);
    EXPECT_EQ(dynamic.m_Draws, 0);
    EXPECT_EQ(device.GetFrameStats().GetDraw().batches, 0u);
}

TEST(GfxDeviceDynamicBatching, AppendedStripsJoinThePreviousOne) {
    RecordingGfxDevice device;
    RecordingDynamicVBO& dynamic = device.GetRecordingDynamicVBO();
    PackedMesh mesh(3);
    const Indices strip = {0, 1, 2};
    Matrix4x4f identity;
    identity.SetIdentity();
    ASSERT_TRUE(device.BeginDynamicBatching(VertexChannelBindings(), kPositionNormalUV, 6, 10,
                                            kPrimitiveTriangleStrip));
    device.DynamicBatchAppendVertices(identity, mesh.bytes.data(), 3, strip.data(), 3);
    device.DynamicBatchAppendVertices(identity, mesh.bytes.data(), 3, strip.data(), 3);
    device.EndDynamicBatching(0);
    ASSERT_EQ(dynamic.m_ReleasedIndices, 10u);
    // Each strip of 3 is filled up to 4 indices and the bridge adds 2, so 4 + 2 + 4 = 10, exactly
    // the room reserved. The bridge is 2, 3, and the second strip's indices are moved up by the 3
    // vertices already written.
    EXPECT_EQ(dynamic.m_Indices, (Indices{0, 1, 2, 2, 2, 3, 3, 4, 5, 5}));
    // The second copy starts behind 3 * 32 = 96 bytes and, drawn with the identity, equals its
    // source byte for byte.
    EXPECT_EQ(std::memcmp(dynamic.m_Vertices.data() + 96, mesh.bytes.data(), 96), 0);
}

class SkinningFixture : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        m_Scheduler = std::make_unique<JobScheduler>(GetParam(), 2, -1);
        m_Device.SetSkinningJobScheduler(m_Scheduler.get());
    }

    // Describes tightly packed positions without bones or blend shapes, so the deformed output
    // should equal the source. The record only points at both buffers, which must stay valid until
    // the skinning has ended.
    SkinMeshInfo Record(const std::vector<uint8_t>& source, uint8_t* out) {
        SkinMeshInfo info;
        info.inVertices = source.data();
        info.outVertices = out;
        info.inStride = info.outStride = 12;
        info.vertexCount = static_cast<int32_t>(source.size() / 12);
        // Given to each record so the tests can see the device take charge of it, even when it
        // refuses the mesh.
        info.tempMemory = ORVEX_MALLOC(kMemVertexData, 64);
        return info;
    }

    RecordingGfxDevice m_Device;
    std::unique_ptr<JobScheduler> m_Scheduler;
};

TEST_P(SkinningFixture, DeformsIntoMappedDestinationsAndUnmapsAtTheEnd) {
    std::vector<uint8_t> source(1000 * 12);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i * 7);
    VertexBufferData layout;
    layout.channels[0] = {0, 0, 0, 3};
    layout.streams[0] = {1, 0, 12, 0, 0};
    layout.buffer = source.data();
    layout.bufferSize = static_cast<uint32_t>(source.size());
    layout.vertexCount = 1000;
    std::vector<RecordingVBO> destinations(3);
    for (RecordingVBO& destination : destinations) {
        destination.SetVertexStreamMode(0, VBO::kStreamDynamic);
        destination.BufferVertexData(layout);
        // Cleared after buffering, because the buffer already holds the source bytes and the final
        // comparison would otherwise pass without any skinning.
        std::memset(destination.GetStreamPointer(0), 0, source.size());
    }
    std::vector<uint8_t> direct(source.size());
    RecordingVBO unmappable;

    // Announces four records, which the three destinations and the one without a buffer fill; the
    // refused mesh between them takes up no place.
    m_Device.BeginSkinning(4);
    for (RecordingVBO& destination : destinations) {
        // No output address is given: the device has to supply it by mapping the destination's
        // stream.
        SkinMeshInfo info = Record(source, nullptr);
        EXPECT_TRUE(m_Device.SkinMesh(info, &destination));
    }
    SkinMeshInfo refused = Record(source, nullptr);
    // This buffer has no data and no dynamic stream, so mapping fails. The mesh is refused and its
    // temporary memory is released and set to null.
    EXPECT_FALSE(m_Device.SkinMesh(refused, &unmappable));
    EXPECT_EQ(refused.tempMemory, nullptr);
    SkinMeshInfo withoutBuffer = Record(source, direct.data());
    EXPECT_TRUE(m_Device.SkinMesh(withoutBuffer, nullptr));
    // Past the announced count the array would grow under running jobs.
    SkinMeshInfo extra = Record(source, direct.data());
    EXPECT_FALSE(m_Device.SkinMesh(extra, nullptr));
    EXPECT_EQ(extra.tempMemory, nullptr);
    // Has to come before the comparisons, as jobs may still be writing to the destinations until
    // then.
    m_Device.EndSkinning();

    for (RecordingVBO& destination : destinations) {
        EXPECT_EQ(std::memcmp(destination.GetStreamPointer(0), source.data(), source.size()), 0);
        EXPECT_FALSE(destination.IsVertexStreamMapped(0));
        // Each mapped destination is unmapped exactly once, and the one that could not be mapped
        // not at all.
        EXPECT_EQ(destination.GetUnmapCount(), 1);
    }
    EXPECT_EQ(direct, source);
    EXPECT_EQ(unmappable.GetUnmapCount(), 0);
}

// The value is the scheduler's first constructor argument, so the same expectations hold for both
// set-ups.
INSTANTIATE_TEST_SUITE_P(Workers, SkinningFixture, testing::Values(0, 1));

} // namespace
} // namespace Orvex
