// Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h
#pragma once
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

namespace Orvex {

// Reads a file image held as equal-sized memory blocks (serialized files inside downloaded
// containers); the blocks are not owned and never pinned.
class MemoryCacherReadBlocks : public CacheReaderBase {
public:
    MemoryCacherReadBlocks(uint8_t** blocks, size_t length, size_t blockSize)
        : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize) {}

    // The part past the image's end reads as zeros.
    void ReadRange(void* destination, size_t position, size_t length) override;
    void LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(size_t) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetName() const override { return "none"; }
    size_t GetLength() const override { return m_Length; }
    // Null for an empty image, which has no blocks.
    const uint8_t* GetAddressOfMemory() override { return m_Length == 0 ? nullptr : m_Blocks[0]; }

private:
    uint8_t** m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};

} // namespace Orvex
