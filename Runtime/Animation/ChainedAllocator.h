// Runtime/Animation/ChainedAllocator.h
#pragma once
// An arena of chained blocks for animation data that is built once and thrown away at once:
// an allocation is a pointer bump in the last block, a single free does nothing, and ReleaseAll
// frees one block at a time. Memory handed out never moves.
#include "Runtime/Animation/Allocator.h"

#include <cstdint>

namespace kinvar::memory {

class ChainedAllocator final : public Allocator {
public:
    explicit ChainedAllocator(size_t blockSize) : m_BlockSize(blockSize) {}

    // Alignments of at most 16.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;

    // Makes the next `size` bytes come from one block, so that a stored blob of known size lands in
    // one piece. The size comes from a file: one above the bytes the reader has left reserves
    // nothing and answers false, as does a block that cannot be had.
    bool Reserve(size_t size, size_t bytesLeft);
    // Frees every block; the allocator can be used again with the same block size.
    void ReleaseAll();

    size_t GetBlockSize() const { return m_BlockSize; }

private:
    struct Block {
        Block* next;
        uint8_t* dataStart;
        size_t capacity;
    };
    Block* NewBlock(size_t capacity);
    bool AppendBlock(size_t capacity);

    Block* m_FirstBlock = nullptr;
    Block* m_LastBlock = nullptr;
    uint8_t* m_Current = nullptr;
    size_t m_BlockSize;
};

} // namespace kinvar::memory
