// Runtime/Core/Memory/LinearBlockAllocator.h
#pragma once
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstddef>
#include <vector>

namespace Orvex {

// Hands out pieces of fixed-size blocks one after another, for objects that all go at once: a
// reset frees every block but the first and rewinds it; nothing is freed piece by piece.
class LinearBlockAllocator {
public:
    LinearBlockAllocator(size_t blockSize, MemLabelId label) : m_BlockSize(blockSize), m_Label(label) {}
    ~LinearBlockAllocator() { FreeAll(); }
    LinearBlockAllocator(const LinearBlockAllocator&) = delete;
    LinearBlockAllocator& operator=(const LinearBlockAllocator&) = delete;

    // Null for a piece larger than a block or an alignment that is not a power of two.
    void* Allocate(size_t size, size_t alignment);
    void Reset();
    void FreeAll();

    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    size_t m_BlockSize;
    MemLabelId m_Label;
    std::vector<void*> m_Blocks;
    size_t m_Used = 0;
};

} // namespace Orvex
