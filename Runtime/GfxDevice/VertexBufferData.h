// Runtime/GfxDevice/VertexBufferData.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;

// Channel order and mask bits: position, normal, colour, uv0, uv1, tangent.
constexpr int32_t kVertexChannelCount = 6;
constexpr int32_t kVertexStreamCount = 4;

// Where one channel lives in a mesh's vertex data; dimension 0 is an absent channel.
struct ChannelInfo {
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

// One interleaved stream of a mesh's vertex data; a stream no channel uses has mask 0.
struct StreamInfo {
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
    uint16_t frequency = 0;

    static const char* GetTypeString() { return "StreamInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

// One source channel of a vertex transform: null data is an absent channel.
struct StridedChannel {
    const uint8_t* data = nullptr;
    uint32_t stride = 0;
};

// A mesh's vertex layout with the bytes it describes.
struct VertexBufferData {
    ChannelInfo channels[kVertexChannelCount];
    StreamInfo streams[kVertexStreamCount];
    const uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    uint32_t vertexCount = 0;
};

// Bytes of channels 0 to 5 in the device's packed layout: 12, 12, 4, 8, 8, 16; 0 for any other.
uint32_t GetVertexChannelSize(int32_t channel);
// 2 (four bytes packed in one word) for the colour channel, 0 (32-bit floats) for every other.
int32_t GetVertexChannelFormat(int32_t channel);
// Components of channels 0 to 5: 3, 3, 1 (one packed word), 2, 2, 4; 0 for any other.
int32_t GetVertexChannelDimension(int32_t channel);
// The sum of the sizes of the channels in the mask.
uint32_t GetVertexStride(uint32_t channelMask);
// Copies the stream's stride × vertex count bytes; nothing when the data has no bytes.
void CopyVertexStreamData(const VertexBufferData& data, void* destination, int32_t stream);
// Writes each quad a, b, c, d as the triangles a, b, c and a, c, d, as many quads as the bytes of
// room hold; answers the position after the last index written.
uint16_t* ConvertQuadsToTriangleIndices(uint16_t* destination, size_t destinationBytes,
                                        const uint16_t* quadIndices, int32_t quadCount);

// Writes count vertices back to back, each the present channels in order: the position as a point,
// the normal and the tangent's xyz through the normal matrix (tangent w copied), colour and texture
// coordinates copied. The position must be present. otherStreams says some channel lies outside
// stream 0; without it, and in the channel combinations the core's kernels cover, the kernels run,
// which skip the general path's division of the normal matrix by the first column's length.
void TransformVertices(const StridedChannel sources[kVertexChannelCount], uint8_t* output,
                       const Matrix4x4f& matrix, uint32_t count, bool otherStreams);
// The general path: the normal matrix is the 3x3 part over its first column's length (above 1e-6).
void TransformVertexChannels(const StridedChannel sources[kVertexChannelCount], uint8_t* output,
                             const Matrix4x4f& matrix, uint32_t count);

// TransformVertices over the channels of the mask; the kernels run only when the channels lie in
// one stream in the packed order.
void TransformBatchVertices(const uint8_t* const channelData[kVertexChannelCount],
                            const uint32_t channelStrides[kVertexChannelCount], const Matrix4x4f& matrix,
                            uint32_t channelMask, uint32_t vertexCount, uint8_t* destination);
// The same over vertices already packed (position, normal when asked, extra bytes, tangent when
// asked, which needs the normal), through the core's vertex kernels.
void TransformPackedVertices(uint8_t* destination, const Matrix4x4f& matrix, const uint8_t* source,
                             uint32_t vertexCount, uint32_t stride, bool normals, bool tangents);

} // namespace Orvex
