// Runtime/Core/Memory/BlockPool.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>

namespace Orvex {

// Fixed-size blocks carved from larger "bubbles" of labelled memory; allocation and release are a
// pop and a push on an intrusive free list, so small records of one kind cost no per-block header.
// Bubbles go back only when the pool is destroyed. A pool takes no lock. Free blocks are poisoned for
// AddressSanitizer until they are handed out.
class BlockPool {
public:
    // The flag and the name carry no behaviour. No memory is taken until the first allocation.
    BlockPool(bool flag, const char* name, size_t blockSize, size_t bubbleSize, MemLabelId label);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Null for a size above the block size, when memory runs out, or when a bubble cannot hold a block.
    void* Allocate(size_t size);
    void* Allocate() { return Allocate(m_BlockSize); }
    // Null is ignored. The block is not checked: releasing it twice or into the wrong pool corrupts the list.
    void Deallocate(void* block);

    // Hands the pool to the global list, whose clean-up destroys it and frees it with kMemPoolAlloc;
    // so the creator allocates it with that label and never destroys it. False when it could not be entered.
    bool Register();

    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }

private:
    bool AddBubble();

    size_t m_BlockSize;
    size_t m_BubbleSize;
    size_t m_BlocksPerBubble;
    DynamicArray<void*> m_Bubbles;
    void* m_Head = nullptr;
    MemLabelId m_Label;
};

} // namespace Orvex
