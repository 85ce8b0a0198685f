// Runtime/ObjectModel/Serialize/CachedReader.cpp
#include "Runtime/ObjectModel/Serialize/CachedReader.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

#include <algorithm>
#include <cstdint>

namespace Orvex {

namespace {

constexpr uint32_t kOutOfBoundsLogMode = kLogError | kLogFatal;

// Stops at SIZE_MAX instead of wrapping, since a wrapped sum would be small and slip through the
// bounds checks.
size_t SaturatingAdd(size_t a, size_t b) {
    return b > SIZE_MAX - a ? SIZE_MAX : a + b;
}

} // namespace

void CachedReader::Begin(CacheReaderBase& reader, size_t windowStart, size_t windowSize) {
    m_Reader = &reader;
    m_BlockSize = reader.GetBlockSize();
    // The window must be set before the first pin, because PinBlock cuts the block at m_WindowEnd.
    m_WindowStart = windowStart;
    m_WindowEnd = SaturatingAdd(windowStart, windowSize);
    m_OutOfBounds = false;
    // With no block marked as pinned, PinBlock does not try to unlock one on the new reader.
    m_Block = -1;
    PinBlock(windowStart / m_BlockSize);
    // Pinning leaves the cursor at the block's start, so the seek moves it to the window's first
    // byte: with blocks of 8 and a window at 20, block 2 is pinned and the cursor ends 4 bytes in.
    // A window that starts past the source's end is reported here.
    Seek(windowStart);
}

size_t CachedReader::End() {
    // Taken first, because the position is worked out from the pinned block and the pointers
    // cleared below.
    const size_t position = GetPosition();
    CheckBounds(position, 0);
    if (m_Block >= 0)
        m_Reader->UnlockBlock(static_cast<size_t>(m_Block));
    m_Block = -1;
    // With equal pointers no bytes are left in the block, so the inline paths cannot copy through
    // an old pointer.
    m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
    return position;
}

size_t CachedReader::GetPosition() const {
    const size_t blockStart = m_Block < 0 ? 0 : static_cast<size_t>(m_Block) * m_BlockSize;
    return blockStart + static_cast<size_t>(m_Cursor - m_BlockBegin);
}

// Every pinned block is cut at the window end, so that an inline read never passes the window
// unnoticed: it falls through to the checked slow path instead.
void CachedReader::PinBlock(size_t blockIndex) {
    if (m_Block >= 0)
        m_Reader->UnlockBlock(static_cast<size_t>(m_Block));
    m_Reader->LockBlock(blockIndex, &m_BlockBegin, &m_BlockEnd);
    m_Block = static_cast<int64_t>(blockIndex);
    const size_t blockStart = blockIndex * m_BlockSize;
    // The window's share of this block: with blocks of 8 and a window ending at 20, block 2 starts
    // at 16 and keeps 4 bytes. A block wholly past the window keeps none.
    const size_t windowBytes = m_WindowEnd > blockStart ? m_WindowEnd - blockStart : 0;
    if (windowBytes < static_cast<size_t>(m_BlockEnd - m_BlockBegin))
        m_BlockEnd = m_BlockBegin + windowBytes;
    m_Cursor = m_BlockBegin;
}

void CachedReader::ReportOutOfBounds(size_t position, const char* relation, size_t limit) const {
    const std::string message = Format(
        "The file '%s' is corrupted! Remove it and launch orvex again!\n[Position out of bounds! %zu %s %zu]",
        m_Reader->GetName(), position, relation, limit);
    ReportLogMessage(message.c_str(), 0, "", 0, kOutOfBoundsLogMode, 0, 0);
}

// A position equal to a limit passes, so a cursor may rest at the very end. The flag is tested
// only on entry, so one bad range can be reported against more than one limit.
void CachedReader::CheckBounds(size_t position, size_t length) {
    if (m_OutOfBounds)
        return;
    const size_t end = SaturatingAdd(position, length);
    const size_t readerLength = m_Reader->GetLength();
    if (end > readerLength) {
        ReportOutOfBounds(end, ">", readerLength);
        MarkOutOfBounds();
    }
    if (end > m_WindowEnd) {
        ReportOutOfBounds(end, ">", m_WindowEnd);
        MarkOutOfBounds();
    }
    if (position < m_WindowStart) {
        ReportOutOfBounds(position, "<", m_WindowStart);
        MarkOutOfBounds();
    }
}

// The block is cut at the cursor, so that inline reads take the slow path and yield zeros too.
void CachedReader::MarkOutOfBounds() {
    m_OutOfBounds = true;
    // Moving the end rather than the cursor leaves GetPosition, which counts from the block's
    // beginning, unchanged.
    m_BlockEnd = m_Cursor;
}

size_t CachedReader::GetBytesLeft() const {
    const size_t position = GetPosition();
    const size_t limit = std::min(m_Reader->GetLength(), m_WindowEnd);
    return limit > position ? limit - position : 0;
}

bool CachedReader::CheckCount(int64_t count, size_t elementSize) {
    const size_t position = GetPosition();
    const size_t bytesLeft = GetBytesLeft();
    // This value stands for a negative count or a product that would overflow. CheckBounds then
    // saturates the end and reports it, where a wrapped product could have looked small enough to
    // fit.
    size_t needed = SIZE_MAX;
    if (count >= 0 && (elementSize == 0 || static_cast<uint64_t>(count) <= SIZE_MAX / elementSize))
        needed = static_cast<size_t>(count) * elementSize;
    // With 10 bytes left, 3 elements of 4 bytes need 12 and are refused, while 2 need 8 and pass.
    // The cursor does not move either way.
    if (count >= 0 && needed <= bytesLeft)
        return true;
    CheckBounds(position, needed);
    MarkOutOfBounds();
    return false;
}

// A refused seek leaves the cursor where it was and marks it out of bounds. Inside the pinned
// block only the cursor moves; the source is not called to lock anything.
void CachedReader::Seek(size_t position) {
    CheckBounds(position, 0);
    if (m_OutOfBounds)
        return;
    const size_t blockIndex = position / m_BlockSize;
    if (static_cast<int64_t>(blockIndex) != m_Block)
        PinBlock(blockIndex);
    m_Cursor = m_BlockBegin + (position - blockIndex * m_BlockSize);
}

void CachedReader::Read(void* destination, size_t length) {
    const size_t position = GetPosition();
    // The whole range is checked before any byte is copied, so a read that crosses the window's
    // end gives only zeros, not a partial value, and leaves the cursor in place.
    CheckBounds(position, length);
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (m_OutOfBounds) {
        std::memset(out, 0, length);
        return;
    }
    size_t done = 0;
    // With blocks of 8, reading 5 bytes at position 6 copies 2, seeks to 8, which pins block 1,
    // and copies the other 3.
    while (done < length) {
        if (m_Cursor == m_BlockEnd) {
            Seek(position + done);
            // A source whose blocks fall short of its length has no more bytes to give.
            if (m_Cursor == m_BlockEnd) {
                std::memset(out + done, 0, length - done);
                return;
            }
        }
        const size_t piece = std::min(length - done, static_cast<size_t>(m_BlockEnd - m_Cursor));
        std::memcpy(out + done, m_Cursor, piece);
        m_Cursor += piece;
        done += piece;
    }
}

void CachedReader::ReadBlocks(void* destination, size_t length) {
    uint8_t* out = static_cast<uint8_t*>(destination);
    // The pinned block is already cut at the window's end, so this path needs no bounds check.
    // Once out of bounds the block has no bytes left, and any nonzero length goes on to the checks
    // below.
    if (static_cast<size_t>(m_BlockEnd - m_Cursor) >= length) {
        if (length != 0)
            std::memcpy(out, m_Cursor, length);
        m_Cursor += length;
        return;
    }
    size_t position = GetPosition();
    CheckBounds(position, length);
    if (m_OutOfBounds) {
        std::memset(out, 0, length);
        return;
    }
    size_t remaining = length;
    // Brings the position to a block edge so that the middle can be read as whole blocks. With
    // blocks of 8, 25 bytes at position 6 become a head of 2, a direct read of 16 at position 8
    // and a tail of 7 at 24.
    if (position % m_BlockSize != 0) {
        const size_t head = std::min(remaining, m_BlockSize - position % m_BlockSize);
        Read(out, head);
        out += head;
        position += head;
        remaining -= head;
    }
    const size_t wholeBytes =
        (std::min(m_Reader->GetLength(), position + remaining) - position) / m_BlockSize * m_BlockSize;
    if (wholeBytes != 0) {
        m_Reader->ReadRange(out, position, wholeBytes);
        out += wholeBytes;
        position += wholeBytes;
        remaining -= wholeBytes;
        // ReadRange does not move the cursor; without this seek the tail would repeat bytes from
        // before the direct read.
        Seek(position);
    }
    while (remaining != 0) {
        const size_t piece = std::min(remaining, m_BlockSize);
        Read(out, piece);
        out += piece;
        remaining -= piece;
    }
}

void CachedReader::Skip(size_t length) {
    if (static_cast<size_t>(m_BlockEnd - m_Cursor) >= length)
        m_Cursor += length;
    else
        Seek(SaturatingAdd(GetPosition(), length));
}

// Relative to the window: a file inside a downloaded container may start at any byte.
void CachedReader::Align() {
    const size_t offset = GetPosition() - m_WindowStart;
    // Rounds the offset up to a multiple of 4: in a window starting at 10, position 15 has offset
    // 5, which rounds to 8, so 3 bytes are skipped. An aligned offset skips none.
    Skip(((offset + 3) & ~static_cast<size_t>(3)) - offset);
}

void CachedReader::SetActiveResourceImage(int32_t slot) {
    // Any slot outside the group clears the active image, not just -1. The pointer is taken from
    // the group as it is now, so SetResourceImages has to come first.
    const bool valid = slot >= 0 && slot < ResourceImageGroup::kSlotCount;
    m_ActiveResourceImage = valid ? m_ResourceImageGroup.images[slot] : nullptr;
}

const uint8_t* CachedReader::FetchResourceImageData(size_t offset, size_t size) {
    // The name serves only the error texts; the fallback covers a call made before Begin has set a
    // reader.
    const char* name = m_Reader != nullptr ? m_Reader->GetName() : "";
    if (m_ActiveResourceImage == nullptr || m_ActiveResourceImage->GetData() == nullptr) {
        ReportError(0, (std::string("Resource image for '") + name + "' couldn't be loaded!").c_str());
        return nullptr;
    }
    const size_t imageSize = m_ActiveResourceImage->GetSize();
    // Testing the offset first keeps the subtraction from wrapping, and offset + size is never
    // formed, as it could overflow. In an image of 100 bytes, offset 90 with size 20 fails because
    // only 10 remain.
    if (offset > imageSize || size > imageSize - offset) {
        ReportError(0, Format("Resource image data for '%s' out of range! [%zu + %zu > %zu]", name, offset,
                              size, imageSize)
                           .c_str());
        return nullptr;
    }
    return m_ActiveResourceImage->GetData() + offset;
}

// Only records where the data lies: nothing is loaded, and the range is not checked against the
// image.
void CachedReader::GetResourceImageLocation(size_t offset, size_t size,
                                            ResourceImageLocation& location) const {
    location.offset = offset;
    location.size = size;
    location.path = m_ActiveResourceImage != nullptr ? m_ActiveResourceImage->GetPath() : EngineString();
}

} // namespace Orvex
