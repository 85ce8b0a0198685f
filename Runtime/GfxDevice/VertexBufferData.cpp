/*
 * Turns vertex channels into packed, transformed vertices, through a table of kernels or one
 * channel at a time, and answers size questions about that layout. TransformVertices and
 * TransformBatchVertices describe their input as strided channels and test whether the kernels can
 * read it before they choose a path. TransformPackedVertices goes straight to the kernels and
 * relies on its caller for the layout. The output holds the present channels only, so its stride
 * can be smaller than the source's.
 */
#include "Runtime/GfxDevice/VertexBufferData.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kChannelSizes[kVertexChannelCount] = {12, 12, 4, 8, 8, 16};

uint8_t* WriteVector(uint8_t* out, const Vector3f& v) {
    std::memcpy(out, &v, sizeof(v));
    return out + sizeof(v);
}

// Copying through memcpy lets the source lie at any byte address, since a channel's offset and
// stride need not suit a float's alignment.
Vector3f ReadVector(const uint8_t* in) {
    Vector3f v;
    std::memcpy(&v, in, sizeof(v));
    return v;
}

constexpr uint32_t kPositionBit = 1u, kNormalBit = 2u, kColorBit = 4u, kUV0Bit = 8u, kUV1Bit = 16u,
                   kTangentBit = 32u;

uint32_t PresentMask(const StridedChannel sources[kVertexChannelCount]) {
    uint32_t mask = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if (sources[channel].data != nullptr)
            mask |= 1u << channel;
    return mask;
}

// Runs the core's kernel: normal at position + 12, the extra bytes one run, all at one stride.
void RunKernel(uint32_t group, uint32_t extraBytes, const uint8_t* position, const uint8_t* extra,
               const uint8_t* tangent, uint32_t stride, uint32_t count, const Matrix4x4f& matrix,
               uint8_t* output) {
    // Each group has six kernels, for 0, 4, 8, 12, 16 or 20 extra bytes. A normal with colour and
    // uv0 is group 1 with 12 extra bytes, so index 1 * 6 + 3 = 9. The kernel takes the end of the
    // positions instead of a count.
    TransformVerticesKernelTable[group * 6 + extraBytes / 4](
        position, position + static_cast<size_t>(stride) * count, extra, matrix, output, stride, tangent);
}

// The colour and texture words are copied as one run from the first of them present.
void RunKernel(const StridedChannel sources[kVertexChannelCount], const Matrix4x4f& matrix, uint32_t count,
               uint8_t* output) {
    const uint32_t mask = PresentMask(sources);
    // The tangent decides before the normal, because group 2 stands for both; a tangent without a
    // normal must have been turned away by KernelCanRead.
    const uint32_t group = (mask & kTangentBit) ? 2 : ((mask & kNormalBit) ? 1 : 0);
    const uint8_t* extra = nullptr;
    for (int32_t channel = 2; channel <= 4 && extra == nullptr; ++channel)
        extra = sources[channel].data;
    RunKernel(group, GetVertexStride(mask & (kColorBit | kUV0Bit | kUV1Bit)), sources[0].data, extra,
              sources[5].data, sources[0].stride, count, matrix, output);
}

// Whether the kernel reads the sources as they lie.
bool KernelCanRead(const StridedChannel sources[kVertexChannelCount]) {
    const uint32_t mask = PresentMask(sources);
    // Without a position there is nothing to start from, and a tangent alone would select the
    // group that also reads a normal.
    if ((mask & kPositionBit) == 0 || ((mask & kTangentBit) && !(mask & kNormalBit)))
        return false;
    // The kernel gets a single stride, so every present channel has to advance by the position's.
    for (int32_t channel = 1; channel < kVertexChannelCount; ++channel)
        if (sources[channel].data != nullptr && sources[channel].stride != sources[0].stride)
            return false;
    if ((mask & kNormalBit) && sources[1].data != sources[0].data + 12)
        return false;
    // Tracks where the next extra channel must begin. With colour at byte 24 the run ends at 28,
    // so uv0 has to start there and uv1 at 36; a gap would be copied as if it were channel data.
    // The tangent is not checked, as it has its own pointer.
    const uint8_t* run = nullptr;
    for (int32_t channel = 2; channel <= 4; ++channel) {
        if (sources[channel].data == nullptr)
            continue;
        if (run != nullptr && sources[channel].data != run)
            return false;
        run = sources[channel].data + kChannelSizes[channel];
    }
    return true;
}

// Positions through the point matrix, normal and tangent directions through the normal matrix.
void WriteVertexChannels(const StridedChannel sources[kVertexChannelCount], const Matrix4x4f& points,
                         const Matrix4x4f& normals, uint32_t count, uint8_t* destination) {
    // The destination moves on only for channels that are present. Position, colour and uv0 thus
    // give 12 + 4 + 8 = 24 bytes a vertex, however far apart the sources lie.
    for (uint32_t vertex = 0; vertex < count; ++vertex) {
        for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
            if (sources[channel].data == nullptr)
                continue;
            const uint8_t* in = sources[channel].data + static_cast<size_t>(vertex) * sources[channel].stride;
            switch (channel) {
            case 0:
                destination = WriteVector(destination, points.MultiplyPoint3(ReadVector(in)));
                break;
            case 1:
                destination = WriteVector(destination, normals.MultiplyVector3(ReadVector(in)));
                break;
            case 5:
                destination = WriteVector(destination, normals.MultiplyVector3(ReadVector(in)));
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

// True when the channels lie in one stream in the packed order (position, normal, the extra
// channels, tangent), so the kernel can read them.
bool IsPackedOrder(const StridedChannel sources[kVertexChannelCount]) {
    uint32_t offset = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        if (sources[channel].data == nullptr)
            continue;
        // Absent channels take no room: position, colour and uv0 must lie at 0, 12 and 16. A
        // missing position fails here or in KernelCanRead.
        if (sources[channel].data != sources[0].data + offset)
            return false;
        offset += kChannelSizes[channel];
    }
    // The channels must also fit within one stride, or a vertex's last channel would run into the
    // next vertex.
    return KernelCanRead(sources) && offset <= sources[0].stride;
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
    // Returning here keeps a negative count from becoming a huge unsigned one in the cast below.
    if (quadCount < 1)
        return destination;
    // A quad becomes six 16-bit indices, 12 bytes. Room for 40 bytes holds 3 quads and leaves the
    // last 4 bytes untouched.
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

// Mask bits above the tangent's add nothing. Position, normal and uv0 (mask 11) give 12 + 12 + 8 =
// 32.
uint32_t GetVertexStride(uint32_t channelMask) {
    uint32_t stride = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if (channelMask & (1u << channel))
            stride += kChannelSizes[channel];
    return stride;
}

void CopyVertexStreamData(const VertexBufferData& data, void* destination, int32_t stream) {
    // A layout without bytes only sizes the buffer; the caller maps it and writes.
    if (data.buffer == nullptr)
        return;
    const StreamInfo& info = data.streams[stream];
    // The destination needs room for the whole stream, including any padding inside its stride;
    // the cast keeps the product from wrapping at 32 bits.
    std::memcpy(destination, data.buffer + info.offset, static_cast<size_t>(info.stride) * data.vertexCount);
}

void TransformVertexChannels(const StridedChannel sources[kVertexChannelCount], uint8_t* output,
                             const Matrix4x4f& matrix, uint32_t count) {
    Matrix4x4f normals = matrix;
    // The first column's length stands for the scale of the whole matrix: under a uniform scale of
    // 2 it is 2, and dividing by it leaves a pure rotation, so unit normals stay unit length. A
    // length of 1e-6 or less leaves the matrix undivided, which avoids dividing by zero. Positions
    // still use the full matrix.
    const float length = std::sqrt(matrix.m_Data[0] * matrix.m_Data[0] + matrix.m_Data[1] * matrix.m_Data[1] +
                                   matrix.m_Data[2] * matrix.m_Data[2]);
    if (length > 1e-6f)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                normals.Get(row, column) /= length;
    WriteVertexChannels(sources, matrix, normals, count, output);
}

void TransformVertices(const StridedChannel sources[kVertexChannelCount], uint8_t* output,
                       const Matrix4x4f& matrix, uint32_t count, bool otherStreams) {
    const uint32_t mask = PresentMask(sources);
    // Colour with uv1 but no uv0 takes the general path: its 12 extra bytes would pick the same
    // table entry as colour with uv0.
    const bool kernelCase = !otherStreams && ((mask & (kColorBit | kUV0Bit | kUV1Bit)) != (kColorBit | kUV1Bit));
    if (kernelCase && KernelCanRead(sources))
        RunKernel(sources, matrix, count, output);
    else
        TransformVertexChannels(sources, output, matrix, count);
}

void TransformBatchVertices(const uint8_t* const channelData[kVertexChannelCount],
                            const uint32_t channelStrides[kVertexChannelCount], const Matrix4x4f& matrix,
                            uint32_t channelMask, uint32_t vertexCount, uint8_t* destination) {
    // Channels outside the mask keep null data and so count as absent on both paths.
    StridedChannel sources[kVertexChannelCount];
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if (channelMask & (1u << channel))
            sources[channel] = {channelData[channel], channelStrides[channel]};
    if (IsPackedOrder(sources))
        RunKernel(sources, matrix, vertexCount, destination);
    else
        WriteVertexChannels(sources, matrix, matrix, vertexCount, destination);
}

void TransformPackedVertices(uint8_t* destination, const Matrix4x4f& matrix, const uint8_t* source,
                             uint32_t vertexCount, uint32_t stride, bool normals, bool tangents) {
    const uint32_t head = normals ? 24 : 12;
    // The stride must cover the head and the tangent, or this unsigned subtraction wraps and the
    // table index with it. With normals, tangents and a stride of 52 it gives 52 - 24 - 16 = 12
    // extra bytes, and the tangent starts at byte 36.
    const uint32_t extraBytes = stride - head - (tangents ? 16 : 0);
    RunKernel(tangents ? 2 : (normals ? 1 : 0), extraBytes, source, source + head, source + head + extraBytes,
              stride, vertexCount, matrix, destination);
}

} // namespace Orvex
