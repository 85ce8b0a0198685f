// Runtime/ObjectModel/Serialize/CacheReaderBase.h
#pragma once
#include <cstddef>
#include <cstdint>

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
};

// Copies [position, position + length) through the reader's blocks, pinning each in turn; bytes
// beyond the reader's length read as zeros.
void ReadFileCache(CacheReaderBase& reader, void* destination, size_t position, size_t length);

} // namespace Orvex
