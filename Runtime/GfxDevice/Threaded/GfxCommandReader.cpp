/*
 * Takes commands off the device stream in the order the writer put them there. Reads go through
 * ReadBytes, which latches m_Broken on the first failure, so callers may read a whole command and
 * check IsBroken afterwards. Sizes, alignments, release points and chunk lengths have to mirror
 * GfxCommandWriter exactly, since the stream carries no description of its layout.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"

#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kStreamingChunkMarker = 1234;

// What a failed read answers: zeros, large enough for any item the worker reads.
alignas(16) const uint8_t kZeroItem[256] = {};

} // namespace

// Once broken, the stream is not touched again. Requests up to 256 bytes then get zeros, larger
// ones null.
const void* GfxCommandReader::ReadBytes(uint32_t size, uint32_t alignment) {
    if (!m_Broken) {
        if (const void* data = m_Stream.GetReadDataPointer(size, alignment))
            return data;
        m_Broken = true;
    }
    return size <= sizeof(kZeroItem) ? kZeroItem : nullptr;
}

bool GfxCommandReader::ExpectWord(uint32_t expected) {
    const uint32_t* word = Item<uint32_t>();
    if (!m_Broken && *word != expected)
        m_Broken = true;
    return !m_Broken;
}

const uint8_t* GfxCommandReader::BufferData(uint32_t size, std::vector<uint8_t>& scratch) {
    // The same test as the writer's: with a 65536-byte ring, 32768 bytes come inline and 32769
    // streamed.
    if (m_LiveQueue && GfxCommandWriter::IsStreamedLength(size, m_Stream.GetBufferSize())) {
        scratch.resize(size);
        StreamedData(scratch.data(), size);
        return scratch.data();
    }
    // Gives back the items already read, so that the writer has room for a block of up to half the
    // ring.
    Release();
    return static_cast<const uint8_t*>(ReadBytes((size + 3) & ~3u, 4));
}

void GfxCommandReader::StreamedData(void* destination, uint32_t size) {
    if (!ExpectWord(size))
        return;
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    const uint32_t chunkSize = GfxCommandWriter::StreamingChunkSize(m_Stream.GetBufferSize(), m_LiveQueue);
    for (uint32_t offset = 0; offset < size;) {
        const uint32_t length = std::min(chunkSize, size - offset);
        const void* chunk = ReadBytes((length + 3) & ~3u, 4);
        if (m_Broken || !ExpectWord(kStreamingChunkMarker))
            return;
        if (bytes != nullptr)
            std::memcpy(bytes + offset, chunk, length);
        Release();
        offset += length;
    }
}

void GfxCommandReader::WriteReplyData(const void* source, uint32_t size) {
    const uint32_t maxChunk = static_cast<uint32_t>(*Item<int32_t>());
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    uint32_t offset = 0;
    uint32_t count;
    do {
        uint8_t* slot = static_cast<uint8_t*>(const_cast<void*>(
            ReadBytes(GfxCommandWriter::ReadbackSlotSize(maxChunk), 4)));
        if (m_Broken || slot == nullptr)
            return;
        count = std::min(maxChunk, size - offset);
        if (count > 0)
            std::memcpy(slot + 4, bytes + offset, count);
        // The length goes last, with release order, so a writer that sees it also sees the copied
        // bytes.
        std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(slot)).store(static_cast<int32_t>(count),
                                                                         std::memory_order_release);
        offset += count;
        // A full chunk promises another: 512 bytes with maxChunk 256 go out as 256, 256 and 0.
        Release();
    } while (count == maxChunk && maxChunk != 0);
}

void GfxCommandReader::Release() {
    m_Stream.ReadReleaseData();
}

} // namespace Orvex
