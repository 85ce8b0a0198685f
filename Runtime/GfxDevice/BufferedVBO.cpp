/*
 * Packs the caller's vertex streams into one CPU block and answers where each channel lies in it.
 * Both Buffer functions go through BufferStreams and differ only in the mask of stream modes they
 * pass. BufferStreams records the channels, lays the streams out, sizes the block and only then
 * copies. The getters and MapVertexStream combine that recorded layout with the block, so pointers
 * they gave out do not outlive a later fill that changes the size, or FreeVertexCopy.
 */
#include "Runtime/GfxDevice/BufferedVBO.h"

#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

namespace {

constexpr uint32_t kAllModes =
    1u << VBO::kStreamStatic | 1u << VBO::kStreamStaticKept | 1u << VBO::kStreamDynamic;
constexpr uint32_t kKeptModes = 1u << VBO::kStreamStaticKept | 1u << VBO::kStreamDynamic;

uint32_t AlignTo16(uint32_t value) {
    // Rounds up: 36 becomes 51 and then 48, while 48 stays 48.
    return (value + 15u) & ~15u;
}

} // namespace

BufferedVBO::~BufferedVBO() {
    FreeVertexCopy();
}

void BufferedVBO::BufferVertexData(const VertexBufferData& data) {
    BufferStreams(data, kAllModes);
}

void BufferedVBO::BufferDynamicVertexData(const VertexBufferData& data) {
    BufferStreams(data, kKeptModes);
}

void BufferedVBO::BufferStreams(const VertexBufferData& data, uint32_t includedModes) {
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        m_Channels[channel] = data.channels[channel];
    uint32_t offset = 0;
    bool included[kVertexStreamCount] = {};
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream) {
        const StreamInfo& source = data.streams[stream];
        included[stream] = (includedModes & (1u << m_StreamModes[stream])) != 0 && source.channelMask != 0;
        // A stream left out is reset, so it does not keep the layout of an earlier fill.
        m_Streams[stream] = included[stream] ? source : StreamInfo();
        if (!included[stream])
            continue;
        // The source's own offset is replaced by the one in this block. With 3 vertices and
        // strides 12 and 20, the first stream lies at 0 and ends at 36, the second starts at 48
        // and ends at 108, and offset finishes at 112.
        m_Streams[stream].offset = offset;
        offset = AlignTo16(offset + static_cast<uint32_t>(source.stride) * data.vertexCount);
    }
    // At least 16 bytes are requested, even when no stream is included.
    const uint32_t required = offset + 16;
    // Any change of size reallocates, a smaller one too. The old contents need not be kept,
    // because every included stream is copied again below.
    if (required != m_AllocatedSize) {
        FreeVertexCopy();
        m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, required, 32));
        m_AllocatedSize = required;
    }
    m_DataSize = offset;
    m_VertexCount = data.vertexCount;
    // Copying waits for a second pass because the block's size is known only once all streams are
    // laid out.
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream)
        if (included[stream])
            CopyVertexStreamData(data, m_Data + m_Streams[stream].offset, stream);
}

void BufferedVBO::FreeVertexCopy() {
    if (m_Data != nullptr)
        ORVEX_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    // Zero never equals a required size, so the next fill allocates again. The layout, data size
    // and vertex count stay as they were.
    m_AllocatedSize = 0;
}

const uint8_t* BufferedVBO::GetChannelDataAndStride(int32_t channel, uint32_t& outStride) const {
    const ChannelInfo& info = m_Channels[channel];
    if (info.dimension == 0 || m_Data == nullptr) {
        outStride = 0;
        return nullptr;
    }
    const StreamInfo& stream = m_Streams[info.stream & 3];
    outStride = stream.stride;
    return m_Data + stream.offset + info.offset;
}

void BufferedVBO::GetChannelDataAndStrides(const uint8_t* outData[kVertexChannelCount],
                                           uint32_t outStrides[kVertexChannelCount]) const {
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        outData[channel] = GetChannelDataAndStride(channel, outStrides[channel]);
}

void BufferedVBO::GetChannelOffsetsAndStrides(uint32_t outOffsets[kVertexChannelCount],
                                              uint32_t outStrides[kVertexChannelCount]) const {
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        const ChannelInfo& info = m_Channels[channel];
        const StreamInfo& stream = m_Streams[info.stream & 3];
        // Offsets count from the start of the block and come from the layout alone, so they are
        // still answered after the copy is freed.
        outOffsets[channel] = stream.offset + info.offset;
        outStrides[channel] = stream.stride;
    }
}

bool BufferedVBO::HasStreamWithMode(StreamMode mode) const {
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream)
        if (m_Streams[stream].channelMask != 0 && m_StreamModes[stream] == mode)
            return true;
    return false;
}

bool BufferedVBO::MapVertexStream(VertexStreamMapping& out, int32_t stream) {
    if (m_StreamModes[stream] == kStreamStatic || m_Data == nullptr)
        return false;
    // The mapping points straight into the CPU copy and spans all vertices of the stream.
    out = {GetStreamPointer(stream), m_Streams[stream].channelMask, m_Streams[stream].stride, m_VertexCount};
    m_StreamMapped[stream] = 1;
    return true;
}

} // namespace Orvex
