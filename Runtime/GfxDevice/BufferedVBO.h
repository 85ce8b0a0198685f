// Runtime/GfxDevice/BufferedVBO.h
#pragma once
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

namespace Orvex {

// A vertex buffer that keeps a CPU copy of its streams, packed one after another on 16-byte
// boundaries in one block, for re-uploads after a context loss and for a render thread.
class BufferedVBO : public VBO {
public:
    BufferedVBO() = default;
    ~BufferedVBO() override;

    // Copies every stream that has channels.
    void BufferVertexData(const VertexBufferData& data);
    // Copies only the streams whose mode is kept or dynamic.
    void BufferDynamicVertexData(const VertexBufferData& data);
    void FreeVertexCopy();

    // Null once the copy is freed.
    const uint8_t* GetVertexCopy() const { return m_Data; }
    uint8_t* GetStreamPointer(int32_t stream) const { return m_Data + m_Streams[stream].offset; }
    // Null and stride 0 for an absent channel.
    const uint8_t* GetChannelDataAndStride(int32_t channel, uint32_t& outStride) const;
    void GetChannelDataAndStrides(const uint8_t* outData[kVertexChannelCount],
                                  uint32_t outStrides[kVertexChannelCount]) const;
    void GetChannelOffsetsAndStrides(uint32_t outOffsets[kVertexChannelCount],
                                     uint32_t outStrides[kVertexChannelCount]) const;

    // False for a static stream or without a copy; nothing is uploaded here.
    bool MapVertexStream(VertexStreamMapping& out, int32_t stream) override;
    void UnmapVertexStream(int32_t stream) override { m_StreamMapped[stream] = 0; }
    uint32_t GetRuntimeMemorySize() const override { return m_AllocatedSize; }
    void ReleaseCpuCopy() override { FreeVertexCopy(); }

    const StreamInfo& GetStream(int32_t stream) const { return m_Streams[stream]; }
    // Whether a stream that has channels is in the mode.
    bool HasStreamWithMode(StreamMode mode) const;
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexCount() const { return m_VertexCount; }

private:
    void BufferStreams(const VertexBufferData& data, uint32_t includedModes);

    ChannelInfo m_Channels[kVertexChannelCount];
    StreamInfo m_Streams[kVertexStreamCount];
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_AllocatedSize = 0;
};

} // namespace Orvex
