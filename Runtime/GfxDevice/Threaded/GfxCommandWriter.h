// Runtime/GfxDevice/Threaded/GfxCommandWriter.h
#pragma once
#include "Runtime/GfxDevice/Threaded/GfxCommand.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class CommandStreamBuffer;

// The writing half of the device command stream: codes and items placed at their alignment, the
// submits of the command table, bulk data inline or streamed, and the in-stream readback.
class GfxCommandWriter {
public:
    static constexpr uint32_t kStreamingChunkSize = 4096;

    // `unsubmitted`, given for a ring, counts the bytes written since the last submit: the ring's
    // reader sees none of them, so a ring filled with them would never be drained.
    explicit GfxCommandWriter(CommandStreamBuffer& stream, bool recording = false, uint32_t* unsubmitted = nullptr)
        : m_Stream(stream), m_Recording(recording), m_Unsubmitted(unsubmitted) {}

    void Begin(GfxCommand code);
    // Submits when the table says the command ends with one.
    void End(GfxCommand code);
    void Submit();

    // Items holding pointers take their own alignment, everything else 4.
    template <typename T>
    void Item(const T& value) {
        WriteBytes(&value, sizeof(T), alignof(T) > 4 ? alignof(T) : 4);
    }
    // Unaligned bytes: names, flags, parameter values.
    void Bytes(const void* data, uint32_t size) { WriteBytes(data, size, 1); }
    // An array of 4-aligned values written as one item.
    void Array(const void* data, uint32_t size) { WriteBytes(data, size, 4); }
    // Room for an item filled in place, where a recording notes the value's offset for a patch;
    // null when the stream refused the write.
    template <typename T>
    T* Reserve() {
        return static_cast<T*>(ReserveBytes(sizeof(T), alignof(T) > 4 ? alignof(T) : 4));
    }

    // Room for a 4-aligned array filled in place.
    void* ReserveArray(uint32_t size) { return ReserveBytes(size, 4); }

    // Inline when at most half the buffer or when recording, else streamed in 4096-byte chunks.
    void BufferData(const void* data, uint32_t size);
    // Streamed whatever the length.
    void StreamedData(const void* data, uint32_t size);
    static bool IsStreamedLength(uint32_t size, uint32_t bufferSize) { return size > bufferSize / 2; }
    // Chunks of 4096 bytes; on a ring smaller than 16 KiB a quarter of it, so that a chunk always
    // fits beside the words not yet submitted. Recordings are no ring and keep 4096.
    static uint32_t StreamingChunkSize(uint32_t bufferSize, bool ring) {
        return ring && bufferSize / 4 < kStreamingChunkSize ? (bufferSize / 4) & ~3u : kStreamingChunkSize;
    }

    // Writes the readback request and collects the reply chunks; `waitForReply` is called between
    // looks at a slot's length word.
    void ReadbackData(std::vector<uint8_t>& bytes, uint32_t maxChunk, void (*waitForReply)(void*),
                      void* waitContext);
    static uint32_t ReadbackSlotSize(uint32_t maxChunk) { return (maxChunk + 7) & ~3u; }

    CommandStreamBuffer& GetStream() { return m_Stream; }

private:
    void WriteBytes(const void* data, uint32_t size, uint32_t alignment);
    void* ReserveBytes(uint32_t size, uint32_t alignment);

    CommandStreamBuffer& m_Stream;
    bool m_Recording;
    uint32_t* m_Unsubmitted;
};

} // namespace Orvex
