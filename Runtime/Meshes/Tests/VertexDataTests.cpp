#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Meshes/Tests/LogCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex {
namespace {

constexpr uint32_t kPositionUV0UV1 = 0x19;

TEST(VertexDataLayout, SingleStreamPacksTheChannelsInOrder) {
    VertexData data;
    data.UpdateStreams(kPositionUV0UV1, 5, kStreamsLayoutSingle, kChannelsLayoutDefault);
    EXPECT_EQ(data.GetStream(0).stride, 28);
    EXPECT_EQ(data.GetChannel(kShaderChannelVertex).offset, 0);
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord0).offset, 12);
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord1).offset, 20);
    EXPECT_EQ(data.GetDataSize(), 140u);
    EXPECT_EQ(data.GetChannelMask(), kPositionUV0UV1);
}

TEST(VertexDataLayout, SkinnedLayoutStartsTheSecondStreamOnSixteenBytes) {
    VertexData data;
    data.UpdateStreams(kPositionUV0UV1, 5, kStreamsLayoutSkinned, kChannelsLayoutDefault);
    EXPECT_EQ(data.GetStream(0).stride, 12);
    EXPECT_EQ(data.GetStream(0).offset, 0u);
    EXPECT_EQ(data.GetStream(1).stride, 16);
    EXPECT_EQ(data.GetStream(1).offset, 64u) << "12 x 5 rounded up to 16";
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord1).stream, 1);
    EXPECT_EQ(data.GetDataSize(), 64u + 80u);
}

TEST(VertexDataLayout, ZeroVerticesStillGetABlock) {
    VertexData data;
    data.Resize(0, 0x1, kStreamsLayoutSingle, kChannelsLayoutDefault);
    EXPECT_EQ(data.GetDataSize(), 0u);
    EXPECT_NE(data.GetDataPtr(), nullptr);
}

TEST(VertexDataLayout, GrowingKeepsTheVerticesBitForBit) {
    VertexData data;
    data.Resize(10, 0x9, kStreamsLayoutSingle, kChannelsLayoutDefault);
    std::vector<uint8_t> before(data.GetDataPtr(), data.GetDataPtr() + data.GetDataSize());
    for (size_t i = 0; i < before.size(); ++i)
        data.GetDataPtr()[i] = before[i] = uint8_t(i * 7);
    data.Resize(20, 0x9, kStreamsLayoutSingle, kChannelsLayoutDefault);
    EXPECT_EQ(std::memcmp(data.GetDataPtr(), before.data(), before.size()), 0);
    // Two streams move the second with the count: the channels are copied, not reallocated.
    VertexData skinned;
    skinned.Resize(10, 0x9, kStreamsLayoutSkinned, kChannelsLayoutDefault);
    for (uint32_t v = 0; v < 10; ++v)
        skinned.MakeStrideIterator<float>(kShaderChannelTexCoord0).Set(v, float(v));
    skinned.Resize(20, 0x9, kStreamsLayoutSkinned, kChannelsLayoutDefault);
    EXPECT_EQ(skinned.MakeStrideIterator<float>(kShaderChannelTexCoord0).Get(9), 9.0f);
}

uint16_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return uint16_t(bits >> 16);
}

TEST(VertexDataConversion, HalfFloatsBecomeExactFloats) {
    EXPECT_EQ(HalfToFloat(0x7C00), std::numeric_limits<float>::infinity());
    EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(HalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(HalfToFloat(0xC000), -2.0f);
    EXPECT_EQ(HalfToFloat(0x03FF), std::ldexp(1023.0f, -24));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    EXPECT_EQ(Bits(HalfToFloat(0x8000)), 0x8000) << "negative zero";
}

// A vertex data laid out from one channel of the given format and dimension, for `count` vertices.
struct OneChannel {
    OneChannel(int32_t channel, uint8_t format, uint8_t dimension, uint32_t count) {
        ChannelsLayout layout = kChannelsLayoutDefault;
        layout.channels[channel] = {format, dimension};
        data.Resize(count, 1u << channel, kStreamsLayoutSingle, layout);
    }
    uint8_t* Bytes(uint32_t vertex) const {
        return data.GetDataPtr() + data.GetStream(0).stride * vertex;
    }
    VertexData data;
};

void Convert(const OneChannel& from, OneChannel& to, int32_t channel, uint32_t count) {
    CopyVertexChannels(count, 1u << channel, from.data.GetStreams(), from.data.GetChannels(),
                       from.data.GetDataPtr(), to.data.GetStreams(), to.data.GetChannels(), to.data.GetDataPtr());
}

TEST(VertexDataConversion, HalfChannelsConvertTheSharedComponentsAndZeroTheRest) {
    struct Case {
        uint8_t fromDimension, toDimension;
        float expected[4];
    };
    const Case cases[] = {{4, 3, {1, -2, 0.5f, 0}}, {2, 4, {1, -2, 0, 0}}};
    for (const Case& c : cases) {
        OneChannel from(kShaderChannelNormal, kChannelFormatFloat16, c.fromDimension, 1);
        const uint16_t halves[4] = {0x3C00, 0xC000, 0x3800, 0x4400};
        std::memcpy(from.Bytes(0), halves, 2u * c.fromDimension);
        OneChannel to(kShaderChannelNormal, kChannelFormatFloat, c.toDimension, 1);
        std::memset(to.Bytes(0), 0xFF, 4u * c.toDimension);
        Convert(from, to, kShaderChannelNormal, 1);
        float out[4] = {};
        std::memcpy(out, to.Bytes(0), 4u * c.toDimension);
        for (int i = 0; i < c.toDimension; ++i)
            EXPECT_EQ(out[i], c.expected[i]) << int(c.fromDimension) << " to " << int(c.toDimension) << " #" << i;
    }
}

TEST(VertexDataConversion, BytesDecodeAsTheDevicesBindThem) {
    OneChannel from(kShaderChannelNormal, kChannelFormatByte, 4, 1);
    const int8_t bytes[4] = {127, -127, -128, 0};
    std::memcpy(from.Bytes(0), bytes, 4);
    OneChannel to(kShaderChannelNormal, kChannelFormatFloat, 4, 1);
    Convert(from, to, kShaderChannelNormal, 1);
    float out[4];
    std::memcpy(out, to.Bytes(0), 16);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
    EXPECT_EQ(out[2], -1.0f) << "-128 clamps to -1";
    EXPECT_EQ(out[3], 0.0f);
}

TEST(VertexDataConversion, AnUnsupportedPairIsLoggedAndZeroFilled) {
    ConsoleCapture console;
    OneChannel from(kShaderChannelNormal, kChannelFormatFloat, 3, 2);
    const float normal[3] = {1, 2, 3};
    std::memcpy(from.Bytes(0), normal, 12);
    std::memcpy(from.Bytes(1), normal, 12);
    OneChannel to(kShaderChannelNormal, kChannelFormatFloat16, 4, 2);
    std::memset(to.data.GetDataPtr(), 0xAB, to.data.GetDataSize());
    Convert(from, to, kShaderChannelNormal, 2);
    EXPECT_EQ(CountOf(console, "Unsupported conversion of vertex formats"), 1);
    for (uint32_t i = 0; i < to.data.GetDataSize(); ++i)
        EXPECT_EQ(to.data.GetDataPtr()[i], 0) << i;
}

// The general path's normal matrix is divided by the first column's length; the kernels' is not.
TEST(VertexTransform, KernelAndGeneralPathsAgreeWithoutScaleAndDifferByItWith) {
    VertexData data;
    data.Resize(4, 0x2F, kStreamsLayoutSingle, kChannelsLayoutDefault);
    for (size_t i = 0; i < data.GetDataSize() / 4; ++i) {
        const float value = float(i % 7) * 0.25f - 0.5f;
        std::memcpy(data.GetDataPtr() + 4 * i, &value, 4);
    }
    StridedChannel sources[kVertexChannelCount];
    for (int32_t c = 0; c < kVertexChannelCount; ++c) {
        const StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(c);
        sources[c] = {it.GetPointer(), it.GetStride()};
    }
    const uint32_t stride = 12 + 12 + 4 + 8 + 16;
    for (float scale : {1.0f, 2.0f}) {
        Matrix4x4f matrix;
        matrix.SetTRS(Vector3f(1, 2, 3), Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f), Vector3f(scale, scale, scale));
        std::vector<uint8_t> kernel(4 * stride), general(4 * stride);
        TransformVertices(sources, kernel.data(), matrix, 4, false);
        TransformVertices(sources, general.data(), matrix, 4, true);
        for (uint32_t v = 0; v < 4; ++v) {
            float k[13], g[13];
            std::memcpy(k, kernel.data() + v * stride, stride);
            std::memcpy(g, general.data() + v * stride, stride);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(k[i], g[i], 1e-5f) << "position";
            for (int i : {3, 4, 5, 9, 10, 11}) {
                EXPECT_NEAR(k[i], g[i] * scale, 1e-5f) << "normal and tangent, scale " << scale;
            }
            EXPECT_EQ(std::memcmp(k + 6, g + 6, 12), 0) << "colour and uv0 copied";
            EXPECT_EQ(k[12], g[12]) << "tangent w copied";
        }
    }
}

} // namespace
} // namespace Orvex
