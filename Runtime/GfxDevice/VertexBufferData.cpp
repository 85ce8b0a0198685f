#include "Runtime/GfxDevice/VertexBufferData.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kChannelSizes[kVertexChannelCount] = {12, 12, 4, 8, 8, 16};

uint8_t* WriteVector(uint8_t* out, const Vector3f& v) {
    std::memcpy(out, &v, sizeof(v));
    return out + sizeof(v);
}

Vector3f ReadVector(const uint8_t* in) {
    Vector3f v;
    std::memcpy(&v, in, sizeof(v));
    return v;
}

// Runs the core's kernel over sources already in the packed order (position, normal, the extra
// channels, tangent); the source stride may be larger than what is packed.
void RunPackedKernel(uint8_t* destination, const Matrix4x4f& matrix, const uint8_t* source,
                     uint32_t vertexCount, uint32_t sourceStride, uint32_t extraBytes, bool normals,
                     bool tangents) {
    const uint32_t group = tangents ? 2 : (normals ? 1 : 0);
    const uint32_t head = normals ? 24 : 12;
    const TransformVerticesKernel kernel = TransformVerticesKernelTable[group * 6 + extraBytes / 4];
    kernel(source, source + static_cast<size_t>(sourceStride) * vertexCount, source + head, matrix,
           destination, sourceStride, source + head + extraBytes);
}

// True when the channels lie in one stream in the packed order, so the kernel can read them.
bool IsPackedOrder(const uint8_t* const channelData[kVertexChannelCount],
                   const uint32_t channelStrides[kVertexChannelCount], uint32_t channelMask) {
    const bool normals = (channelMask & 2u) != 0;
    if ((channelMask & 1u) == 0 || ((channelMask & 32u) != 0 && !normals))
        return false;
    uint32_t offset = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        if (channelData[channel] != channelData[0] + offset || channelStrides[channel] != channelStrides[0])
            return false;
        offset += kChannelSizes[channel];
    }
    return offset <= channelStrides[0];
}

} // namespace

uint32_t GetVertexChannelSize(int32_t channel) {
    return channel >= 0 && channel < kVertexChannelCount ? kChannelSizes[channel] : 0;
}

int32_t GetVertexChannelFormat(int32_t channel) {
    return channel == 2 ? 2 : 0;
}

int32_t GetVertexChannelDimension(int32_t channel) {
    constexpr int32_t kDimensions[kVertexChannelCount] = {3, 3, 1, 2, 2, 4};
    return channel >= 0 && channel < kVertexChannelCount ? kDimensions[channel] : 0;
}

uint16_t* ConvertQuadsToTriangleIndices(uint16_t* destination, size_t destinationBytes,
                                        const uint16_t* quadIndices, int32_t quadCount) {
    if (quadCount < 1)
        return destination;
    const size_t quads = std::min(destinationBytes / 12, static_cast<size_t>(quadCount));
    for (size_t quad = 0; quad < quads; ++quad, quadIndices += 4) {
        const uint16_t a = quadIndices[0], b = quadIndices[1], c = quadIndices[2], d = quadIndices[3];
        *destination++ = a;
        *destination++ = b;
        *destination++ = c;
        *destination++ = a;
        *destination++ = c;
        *destination++ = d;
    }
    return destination;
}

uint32_t GetVertexStride(uint32_t channelMask) {
    uint32_t stride = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if (channelMask & (1u << channel))
            stride += kChannelSizes[channel];
    return stride;
}

void CopyVertexStreamData(const VertexBufferData& data, void* destination, int32_t stream) {
    const StreamInfo& info = data.streams[stream];
    std::memcpy(destination, data.buffer + info.offset, static_cast<size_t>(info.stride) * data.vertexCount);
}

void TransformBatchVertices(const uint8_t* const channelData[kVertexChannelCount],
                            const uint32_t channelStrides[kVertexChannelCount], const Matrix4x4f& matrix,
                            uint32_t channelMask, uint32_t vertexCount, uint8_t* destination) {
    if (IsPackedOrder(channelData, channelStrides, channelMask)) {
        const bool normals = (channelMask & 2u) != 0, tangents = (channelMask & 32u) != 0;
        const uint32_t extra = GetVertexStride(channelMask & 0b11100u);
        RunPackedKernel(destination, matrix, channelData[0], vertexCount, channelStrides[0], extra, normals,
                        tangents);
        return;
    }
    for (uint32_t vertex = 0; vertex < vertexCount; ++vertex) {
        for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
            if ((channelMask & (1u << channel)) == 0)
                continue;
            const uint8_t* in = channelData[channel] + static_cast<size_t>(vertex) * channelStrides[channel];
            switch (channel) {
            case 0:
                destination = WriteVector(destination, matrix.MultiplyPoint3(ReadVector(in)));
                break;
            case 1:
                destination = WriteVector(destination, matrix.MultiplyVector3(ReadVector(in)));
                break;
            case 5:
                destination = WriteVector(destination, matrix.MultiplyVector3(ReadVector(in)));
                std::memcpy(destination, in + 12, 4);
                destination += 4;
                break;
            default:
                std::memcpy(destination, in, kChannelSizes[channel]);
                destination += kChannelSizes[channel];
                break;
            }
        }
    }
}

void TransformPackedVertices(uint8_t* destination, const Matrix4x4f& matrix, const uint8_t* source,
                             uint32_t vertexCount, uint32_t stride, bool normals, bool tangents) {
    const uint32_t head = normals ? 24 : 12;
    RunPackedKernel(destination, matrix, source, vertexCount, stride, stride - head - (tangents ? 16 : 0),
                    normals, tangents);
}

} // namespace Orvex
