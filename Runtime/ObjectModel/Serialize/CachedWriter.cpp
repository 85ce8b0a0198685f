// Runtime/ObjectModel/Serialize/CachedWriter.cpp
#include "Runtime/ObjectModel/Serialize/CachedWriter.h"

#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

#include <algorithm>

namespace Orvex {

bool CachedWriter::Begin(CacheWriterBase& writer) {
    m_Writer = &writer;
    m_BlockSize = writer.GetBlockSize();
    // Forgets any earlier block, so that PinBlock does not unlock it on the new sink.
    m_Block = -1;
    m_Failed = false;
    PinBlock(0);
    return !m_Failed;
}

bool CachedWriter::End() {
    // Read before the pointers are cleared, as it becomes the sink's final length.
    const size_t position = GetPosition();
    if (m_Block >= 0)
        m_Writer->UnlockBlock(static_cast<size_t>(m_Block));
    m_Block = -1;
    m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
    // FinishWriting stands first in the test so that it runs even when a block has failed.
    return m_Writer->FinishWriting(position) && !m_Failed;
}

size_t CachedWriter::GetPosition() const {
    const size_t blockStart = m_Block < 0 ? 0 : static_cast<size_t>(m_Block) * m_BlockSize;
    return blockStart + static_cast<size_t>(m_Cursor - m_BlockBegin);
}

void CachedWriter::PinBlock(size_t blockIndex) {
    if (m_Block >= 0)
        m_Writer->UnlockBlock(static_cast<size_t>(m_Block));
    // Cleared before locking, so that after a failed lock End does not unlock the old block a
    // second time.
    m_Block = -1;
    if (!m_Writer->LockBlock(blockIndex, &m_BlockBegin, &m_BlockEnd)) {
        m_Failed = true;
        // With no room in the block, WriteValue goes to Write, which stops at m_Failed.
        m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
        return;
    }
    m_Block = static_cast<int64_t>(blockIndex);
    m_Cursor = m_BlockBegin;
}

void CachedWriter::Seek(size_t position) {
    if (m_Failed)
        return;
    const size_t blockIndex = position / m_BlockSize;
    if (static_cast<int64_t>(blockIndex) != m_Block)
        PinBlock(blockIndex);
    if (!m_Failed)
        m_Cursor = m_BlockBegin + (position - blockIndex * m_BlockSize);
}

void CachedWriter::Write(const void* source, size_t length) {
    const uint8_t* in = static_cast<const uint8_t*>(source);
    size_t done = 0;
    while (done < length && !m_Failed) {
        // A full block is exchanged only when more bytes arrive, so data ending on a block edge
        // does not make the sink grow by an unused block. With blocks of 8, a full block 0 gives
        // position 8, and the seek pins block 1.
        if (m_Cursor == m_BlockEnd)
            Seek(GetPosition());
        if (m_Failed)
            return;
        const size_t piece = std::min(length - done, static_cast<size_t>(m_BlockEnd - m_Cursor));
        std::memcpy(m_Cursor, in + done, piece);
        m_Cursor += piece;
        done += piece;
    }
}

void CachedWriter::WriteBlocks(const void* source, size_t length) {
    if (static_cast<size_t>(m_BlockEnd - m_Cursor) > length) {
        if (length != 0)
            std::memcpy(m_Cursor, source, length);
        m_Cursor += length;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    // Each piece is at most one block long, and a failed block ends the loop with the remaining
    // bytes unwritten.
    for (size_t done = 0; done < length && !m_Failed; done += std::min(length - done, m_BlockSize))
        Write(in + done, std::min(length - done, m_BlockSize));
}

void CachedWriter::Align() {
    const uint8_t zero = 0;
    // Counts from the sink's start: at position 5 three zeros are written, ending at 8.
    while (GetPosition() % 4 != 0 && !m_Failed)
        Write(&zero, 1);
}

} // namespace Orvex
