// Runtime/Core/Memory/StackAllocator.h
#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"

#include <cstdint>

namespace Orvex {

// One thread's temporary memory: allocation bumps a pointer in one block, releasing the most
// recent block pops it, and an earlier block is only marked until the blocks above it are gone.
// What does not fit goes to an overflow allocator. Single-threaded: only its thread reaches it. The
// block is poisoned for AddressSanitizer except for live blocks and the headers of marked ones.
class StackAllocator final : public BaseAllocator {
public:
    // The memory manager passes its allocator for the temporary-overflow label; it must outlive the stack.
    StackAllocator(size_t blockSize, const char* name, BaseAllocator* overflowAllocator);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    size_t GetRequestedSize(const void* pointer) const override;
    // Grows the block to cover what overflowed, once the stack is empty and nothing overflowed is out.
    void DoFrameUpkeep(bool cleanup) override;

    // Only while the stack is empty; false (and the block as it was) otherwise or when memory runs out.
    bool ResizeBlock(size_t size);

    size_t GetBlockSize() const { return m_BlockSize; }

private:
    char* BlockEnd() const { return m_Block + m_BlockSize; }
    bool IsInBlock(const void* pointer) const;
    char* TopEnd() const;
    void* AllocateOverflow(size_t size, size_t alignment);
    void* ReallocateOverflow(void* pointer, size_t size, size_t alignment);
    bool CanResizeInPlace(const char* block, size_t oldSize, size_t size, size_t alignment) const;
    void Pop();
    void AddOverflowBytes(size_t bytes);
    void ReplaceBlock(char* block, size_t size);

    char* m_Block;
    size_t m_BlockSize;
    // The user area of the most recent live block; null when the stack is empty.
    char* m_Top = nullptr;
    uint64_t m_OverflowBytes = 0;
    uint64_t m_OverflowPeak = 0;
    BaseAllocator* m_OverflowAllocator;
};

} // namespace Orvex
