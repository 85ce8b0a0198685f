// Runtime/ObjectModel/Serialize/CacheReaderBase.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {

// A source of bytes handed out in fixed-size blocks that a cursor pins one at a time; the last
// block may be short.
class CacheReaderBase {
public:
    CacheReaderBase() = default;
    CacheReaderBase(const CacheReaderBase&) = delete;
    CacheReaderBase& operator=(const CacheReaderBase&) = delete;
    virtual ~CacheReaderBase() = default;

    // Copies straight from the source, bypassing the blocks.
    virtual void ReadRange(void* destination, size_t position, size_t length) = 0;
    // A block at or past the end gives begin == end.
    virtual void LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockBlock(size_t blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual const char* GetName() const = 0;
    virtual size_t GetLength() const = 0;
    // The whole source when it is contiguous memory; the base reports and answers null.
    virtual const uint8_t* GetAddressOfMemory();

    // Copies the range when it lies wholly inside the bytes the source last handed out, and
    // answers whether it did; small reads of one object mostly do, and then cost no virtual call.
    bool CopyFromWindow(void* destination, size_t position, size_t length) const {
        // The offset wraps for a position before the window; an empty window or range never
        // matches, so memcpy is never handed a null pointer.
        const size_t offset = position - m_WindowStart;
        if (offset >= m_WindowSize || length - 1 >= m_WindowSize - offset)
            return false;
        std::memcpy(destination, m_WindowData + offset, length);
        return true;
    }

protected:
    // The source's bytes [start, start + size) lie at data until the window is set again or
    // cleared; a source that reuses or frees that memory clears the window first.
    void SetWindow(size_t start, const uint8_t* data, size_t size) {
        m_WindowStart = start;
        m_WindowData = data;
        m_WindowSize = size;
    }
    void ClearWindow() { SetWindow(0, nullptr, 0); }
    bool IsWindowIn(const uint8_t* data) const { return m_WindowData == data && data != nullptr; }

private:
    size_t m_WindowStart = 0;
    const uint8_t* m_WindowData = nullptr;
    size_t m_WindowSize = 0;
};

// Copies through the reader's blocks, pinning each in turn; bytes beyond the reader's length read
// as zeros.
void ReadFileCacheThroughBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t length);

// Copies [position, position + length) from the reader: from its window when the range lies
// inside it, else through its blocks.
inline void ReadFileCache(CacheReaderBase& reader, void* destination, size_t position, size_t length) {
    if (!reader.CopyFromWindow(destination, position, length))
        ReadFileCacheThroughBlocks(reader, destination, position, length);
}

} // namespace Orvex
