/*
 * Checks how vertex streams are packed into a buffer's CPU copy, which of them can be mapped, and
 * how quad indices and channel strides are worked out. The buffer tests hand a TwoStreamMesh to a
 * RecordingVBO and read offsets, sizes and bytes back. A stream's mode has to be set before a
 * dynamic copy, since it decides which streams that copy keeps.
 */
#include "Runtime/GfxDevice/BufferedVBO.h"

#include "Runtime/GfxDevice/Tests/RecordingVBO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <vector>

namespace Orvex {
namespace {

// Positions in stream 0 (stride 12) and texture coordinates in stream 1 (stride 8), 10 vertices.
struct TwoStreamMesh {
    TwoStreamMesh() {
        bytes.resize(120 + 80);
        // The 200 bytes hold 1 to 200, all different and none 0, so a shifted or missing copy
        // shows up in the comparisons.
        std::iota(bytes.begin(), bytes.end(), uint8_t{1});
        data.channels[0] = {0, 0, 0, 3};
        data.channels[3] = {1, 0, 0, 2};
        data.streams[0] = {1u << 0, 0, 12, 0, 0};
        data.streams[1] = {1u << 3, 120, 8, 0, 0};
        // Points into this object's own vector, so a copied mesh would still refer to the
        // original's bytes.
        data.buffer = bytes.data();
        data.bufferSize = static_cast<uint32_t>(bytes.size());
        data.vertexCount = 10;
    }
    std::vector<uint8_t> bytes;
    VertexBufferData data;
};

TEST(BufferedVBO, PacksStreamsOnSixteenByteBoundaries) {
    TwoStreamMesh mesh;
    RecordingVBO buffer;
    buffer.BufferVertexData(mesh.data);
    EXPECT_EQ(buffer.GetStream(0).offset, 0u);
    // Stream 0 fills 10 * 12 = 120 bytes, rounded up to 128; the 80 bytes of stream 1 then end at
    // 208.
    EXPECT_EQ(buffer.GetStream(1).offset, 128u);
    EXPECT_EQ(buffer.GetDataSize(), 208u);
    EXPECT_EQ(buffer.GetRuntimeMemorySize(), 224u);
    EXPECT_EQ(std::memcmp(buffer.GetStreamPointer(0), mesh.bytes.data(), 120), 0);
    EXPECT_EQ(std::memcmp(buffer.GetStreamPointer(1), mesh.bytes.data() + 120, 80), 0);

    uint32_t stride = 1;
    EXPECT_EQ(buffer.GetChannelDataAndStride(3, stride), buffer.GetStreamPointer(1));
    EXPECT_EQ(stride, 8u);
    EXPECT_EQ(buffer.GetChannelDataAndStride(1, stride), nullptr);
    EXPECT_EQ(stride, 0u);

    const uint8_t* block = buffer.GetStreamPointer(0);
    buffer.BufferVertexData(mesh.data);
    // Buffering the same layout again keeps the block, so the stream pointer does not change.
    EXPECT_EQ(buffer.GetStreamPointer(0), block);
}

TEST(BufferedVBO, DynamicCopyKeepsOnlyKeptStreamsAndStaticOnesDoNotMap) {
    TwoStreamMesh mesh;
    RecordingVBO buffer;
    VertexStreamMapping mapping;
    EXPECT_FALSE(buffer.MapVertexStream(mapping, 1));
    buffer.SetVertexStreamMode(1, VBO::kStreamDynamic);
    buffer.BufferDynamicVertexData(mesh.data);
    EXPECT_EQ(buffer.GetStream(0).channelMask, 0u);
    // Stream 0 is static and left out, so stream 1 moves to the front and the copy holds just its
    // 10 * 8 bytes.
    EXPECT_EQ(buffer.GetStream(1).offset, 0u);
    EXPECT_EQ(buffer.GetDataSize(), 80u);
    EXPECT_FALSE(buffer.MapVertexStream(mapping, 0));
    ASSERT_TRUE(buffer.MapVertexStream(mapping, 1));
    EXPECT_EQ(mapping.data, buffer.GetStreamPointer(1));
    EXPECT_EQ(mapping.stride, 8u);
    EXPECT_EQ(mapping.vertexCount, 10u);
    EXPECT_TRUE(buffer.IsVertexStreamMapped(1));
    buffer.UnmapVertexStream(1);
    EXPECT_FALSE(buffer.IsVertexStreamMapped(1));

    buffer.BufferVertexData(mesh.data);
    EXPECT_EQ(buffer.GetDataSize(), 208u);
    buffer.ReleaseCpuCopy();
    EXPECT_EQ(buffer.GetRuntimeMemorySize(), 0u);
    // Stream 1 is still dynamic, but with the copy released there is nothing to map.
    EXPECT_FALSE(buffer.MapVertexStream(mapping, 1));
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

TEST(BufferedVBOStreamModes, OnlyStreamsWithChannelsCountForAMode) {
    TwoStreamMesh mesh;
    mesh.data.streams[2] = {0, 0, 4, 0, 0};
    RecordingVBO vbo;
    vbo.SetVertexStreamMode(2, VBO::kStreamDynamic);
    vbo.UpdateVertexData(mesh.data);
    EXPECT_FALSE(vbo.HasStreamWithMode(VBO::kStreamDynamic)) << "the dynamic stream has no channels";
    EXPECT_TRUE(vbo.HasStreamWithMode(VBO::kStreamStatic));
    // Stream 1 has channels, so its new mode counts at once, without another update.
    vbo.SetVertexStreamMode(1, VBO::kStreamDynamic);
    EXPECT_TRUE(vbo.HasStreamWithMode(VBO::kStreamDynamic));
}

TEST(QuadIndexConversion, WritesTwoTrianglesPerQuadThatFits) {
    const uint16_t quads[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    struct Case {
        size_t roomBytes;
        int32_t quadCount;
        int32_t writtenQuads;
    };
    // A quad becomes 6 indices of 2 bytes, so 24 and 35 bytes both hold two whole quads and 11
    // holds none. A new case may write at most 4 quads, because the check below reads
    // out[writtenQuads * 6] from 30 entries.
    const Case cases[] = {{24, 5, 2}, {35, 5, 2}, {11, 5, 0}, {120, 0, 0}, {120, -1, 0}, {120, 3, 3}};
    for (const Case& c : cases) {
        uint16_t out[30];
        std::fill(std::begin(out), std::end(out), uint16_t{0xFFFF});
        const uint16_t* end = ConvertQuadsToTriangleIndices(out, c.roomBytes, quads, c.quadCount);
        EXPECT_EQ(end - out, c.writtenQuads * 6) << c.roomBytes << " " << c.quadCount;
        EXPECT_EQ(out[c.writtenQuads * 6], 0xFFFF) << "nothing past the last quad";
    }
    uint16_t out[12];
    ConvertQuadsToTriangleIndices(out, sizeof(out), quads, 2);
    const uint16_t expected[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(expected)));
}

TEST(VertexChannelTables, FormatsDimensionsAndPackedStrides) {
    const int32_t dimensions[] = {3, 3, 1, 2, 2, 4};
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        EXPECT_EQ(GetVertexChannelDimension(channel), dimensions[channel]);
        EXPECT_EQ(GetVertexChannelFormat(channel), channel == 2 ? 2 : 0);
    }
    // Channels 0, 2 and 3 take 12 + 4 + 8 bytes; all six take 12 + 12 + 4 + 8 + 8 + 16 = 60.
    EXPECT_EQ(GetVertexStride(1u << 0 | 1u << 2 | 1u << 3), 24u);
    EXPECT_EQ(GetVertexStride(0x3F), 60u);
}

} // namespace
} // namespace Orvex
