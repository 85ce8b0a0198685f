#include "Runtime/GfxDevice/BufferedVBO.h"

#include "Runtime/GfxDevice/Tests/RecordingVBO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace Orvex {
namespace {

// Positions in stream 0 (stride 12) and texture coordinates in stream 1 (stride 8), 10 vertices.
struct TwoStreamMesh {
    TwoStreamMesh() {
        bytes.resize(120 + 80);
        std::iota(bytes.begin(), bytes.end(), uint8_t{1});
        data.channels[0] = {0, 0, 0, 3};
        data.channels[3] = {1, 0, 0, 2};
        data.streams[0] = {1u << 0, 0, 12, 0, 0};
        data.streams[1] = {1u << 3, 120, 8, 0, 0};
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
    EXPECT_FALSE(buffer.MapVertexStream(mapping, 1));
}

} // namespace
} // namespace Orvex
