// Runtime/ObjectModel/Serialize/CacheWriterBase.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// A sink of bytes written in fixed-size blocks that a cursor pins one at a time.
class CacheWriterBase {
public:
    CacheWriterBase() = default;
    CacheWriterBase(const CacheWriterBase&) = delete;
    CacheWriterBase& operator=(const CacheWriterBase&) = delete;
    virtual ~CacheWriterBase() = default;

    // Fixes the sink's length once the cursor is done.
    virtual bool FinishWriting(size_t finalLength) = 0;
    // The block always spans a whole block size; the sink grows to cover it.
    virtual bool LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockBlock(size_t blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual const char* GetName() const = 0;
    virtual size_t GetLength() const = 0;
    // The base reports and answers null.
    virtual uint8_t* GetAddressOfMemory();
};

} // namespace Orvex
