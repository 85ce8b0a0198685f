/*
 * Lays commands into the stream and decides when the reader may see them. Begin places the code,
 * items follow at their alignment, and End submits if the command table asks for it; other
 * commands wait for a later submit. Large blocks are streamed in chunks on a live ring, while a
 * recording keeps them inline.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include "Runtime/Core/Threads/CommandStreamBuffer.h"

#include <atomic>
#include <cstring>

namespace Orvex {

void GfxCommandWriter::Begin(GfxCommand code) {
    // Commands that do not submit ride along with the next one that does, but never more than an
    // eighth of the ring of them, so the writer cannot wait for space the reader was never shown.
    if (m_Unsubmitted != nullptr && *m_Unsubmitted > m_Stream.GetBufferSize() / 8)
        Submit();
    WriteBytes(&code, sizeof(code), 4);
}

void GfxCommandWriter::End(GfxCommand code) {
    const GfxCommandInfo* info = FindGfxCommandInfo(code);
    if (info != nullptr && info->submit == kGfxSubmitYes)
        Submit();
}

void GfxCommandWriter::Submit() {
    m_Stream.WriteSubmitData();
    if (m_Unsubmitted != nullptr)
        *m_Unsubmitted = 0;
}

void GfxCommandWriter::WriteBytes(const void* data, uint32_t size, uint32_t alignment) {
    if (size == 0)
        return;
    if (void* destination = ReserveBytes(size, alignment))
        std::memcpy(destination, data, size);
}

void* GfxCommandWriter::ReserveBytes(uint32_t size, uint32_t alignment) {
    // Counts the worst-case padding, so 4 bytes at alignment 4 add 7. The total may run high but
    // not low, which keeps the limit in Begin valid.
    if (m_Unsubmitted != nullptr)
        *m_Unsubmitted += size + alignment - 1;
    return m_Stream.GetWriteDataPointer(size, alignment);
}

void GfxCommandWriter::BufferData(const void* data, uint32_t size) {
    if (!m_Recording && IsStreamedLength(size, m_Stream.GetBufferSize())) {
        StreamedData(data, size);
        return;
    }
    // Shows the reader everything before the block, so it can drain the ring while this thread
    // waits for space. The block bypasses ReserveBytes and its count, and the submit after it
    // covers it.
    Submit();
    const uint32_t padded = (size + 3) & ~3u;
    if (uint8_t* destination = static_cast<uint8_t*>(m_Stream.GetWriteDataPointer(padded, 4))) {
        if (size != 0)
            std::memcpy(destination, data, size);
        std::memset(destination + size, 0, padded - size);
    }
    Submit();
}

void GfxCommandWriter::StreamedData(const void* data, uint32_t size) {
    // The reader can take the command's items while the first chunk is written.
    Submit();
    m_Stream.WriteStreamingData(data, size, 4, StreamingChunkSize(m_Stream.GetBufferSize(), !m_Recording));
}

void GfxCommandWriter::ReadbackData(std::vector<uint8_t>& bytes, uint32_t maxChunk, void (*waitForReply)(void*),
                                    void* waitContext) {
    bytes.clear();
    Begin(kGfxCmdReadCapabilities);
    Item<int32_t>(static_cast<int32_t>(maxChunk));
    for (;;) {
        uint8_t* slot = static_cast<uint8_t*>(m_Stream.GetWriteDataPointer(ReadbackSlotSize(maxChunk), 4));
        if (slot == nullptr)
            return;
        std::atomic_ref<int32_t> length(*reinterpret_cast<int32_t*>(slot));
        // The marker must be in place before the submit, or it could overwrite the reader's
        // answer.
        length.store(-1, std::memory_order_relaxed);
        Submit();
        int32_t seen;
        while ((seen = length.load(std::memory_order_acquire)) == -1)
            waitForReply(waitContext);
        if (seen >= 1 && static_cast<uint32_t>(seen) <= maxChunk)
            bytes.insert(bytes.end(), slot + 4, slot + 4 + seen);
        // Only a completely full slot is followed by another, so a shorter or zero length ends the
        // exchange.
        if (static_cast<uint32_t>(seen) != maxChunk || maxChunk == 0)
            return;
    }
}

} // namespace Orvex
