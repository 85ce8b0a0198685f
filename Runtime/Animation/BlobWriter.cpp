// Runtime/Animation/BlobWriter.cpp
#include "Runtime/Animation/BlobWriter.h"

#include <algorithm>

namespace Orvex {

namespace {

// The alignment must be a power of two for the mask to work: 13 to a multiple of 8 is 20 with the
// low three bits cleared, 16.
size_t RoundUp(size_t value, size_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

bool IsWideOffsetTarget(int32_t targetCode) {
    return targetCode == 19 || targetCode == 22 || targetCode == 24 || targetCode == 25;
}

} // namespace

BlobWriter::BlobWriter(DynamicArray<uint8_t>& buffer, uint32_t flags, int32_t targetCode)
    : m_Buffer(buffer), m_TargetCode(targetCode), m_WideOffsets(IsWideOffsetTarget(targetCode)),
      m_SwapBytes((flags & kSwapBytesFlag) != 0) {}

bool BlobWriter::Push(size_t size, const void* source, size_t alignment) {
    const size_t start = RoundUp(m_Buffer.size(), alignment);
    const size_t oldSize = m_Buffer.size();
    if (!m_Buffer.resize_uninitialized(start + size))
        return false;
    // The resize leaves new bytes uninitialized. Clearing from the old end covers the alignment
    // gap too: with 10 bytes in the buffer, an 8-byte region aligned to 8 starts at 16, and bytes
    // 10 to 23 become zero.
    std::memset(m_Buffer.data() + oldSize, 0, start + size - oldSize);
    m_Contexts.push_back({start, 0, source, size});
    // Fields written from now on belong to this region, until a non-null pointer asks for a new
    // one.
    m_OpensRegion = false;
    return true;
}

void BlobWriter::Pop() {
    m_Contexts.pop_back();
}

size_t BlobWriter::GetCursorPosition() const {
    const BlobContext& top = m_Contexts.back();
    return top.start + top.cursor;
}

void BlobWriter::AlignCursor(size_t alignment) {
    BlobContext& top = m_Contexts.back();
    // Aligns the position in the whole buffer, then turns it back into a region offset: start 8,
    // cursor 5, alignment 4 gives 16 - 8 = 8.
    top.cursor = RoundUp(top.start + top.cursor, alignment) - top.start;
}

void BlobWriter::WriteScalar(const void* value, size_t size) {
    BlobContext& top = m_Contexts.back();
    // A field past its region's reserved size would write outside the buffer.
    if (top.cursor + size > top.size)
        return;
    // Computed afresh for each write, because a Push may have moved the buffer.
    uint8_t* destination = m_Buffer.data() + top.start + top.cursor;
    std::memcpy(destination, value, size);
    if (m_SwapBytes)
        std::reverse(destination, destination + size);
    top.cursor += size;
}

void BlobWriter::WriteOffsetValue(size_t position, uint32_t low, uint32_t high) {
    uint32_t words[2] = {low, high};
    const size_t count = m_WideOffsets ? 2 : 1;
    if (m_SwapBytes) {
        for (uint32_t& word : words)
            word = __builtin_bswap32(word);
        // Swapping a 64-bit value reverses its halves as well as the bytes within each.
        if (m_WideOffsets)
            std::swap(words[0], words[1]);
    }
    if (position + 4 * count <= m_Buffer.size())
        std::memcpy(m_Buffer.data() + position, words, 4 * count);
}

void BlobWriter::WriteOffsetPtr(bool nonNull, size_t targetAlignment) {
    m_OpensRegion = nonNull;
    const size_t field = GetCursorPosition();
    // The offset counts from the pointer field itself: a field at 8, a buffer of 20 bytes and
    // alignment 16 give target 32 and offset 24. Push rounds the same way, so the target must be
    // the next thing written, with the same alignment.
    const size_t target = RoundUp(m_Buffer.size(), targetAlignment);
    WriteOffsetValue(field, nonNull ? static_cast<uint32_t>(target - field) : 0u, 0u);
    BlobContext& top = m_Contexts.back();
    // Together with the cache slot below, these steps must add up to GetOffsetPtrSize. The slot
    // itself keeps the zeros from Push.
    top.cursor += m_WideOffsets ? 8 : 4;
    if (HasWidePointers())
        top.cursor += 4;
}

void BlobWriter::TransferUInt32ArrayData(const uint32_t* data, uint32_t count) {
    if (count == 0)
        return;
    // One region for the whole run; each Transfer below then writes at the cursor instead of
    // opening its own.
    if (!Push(size_t(count) * 4, data, 4))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t element = data[i];
        Transfer(element, "data");
    }
    Pop();
}

} // namespace Orvex
