// Runtime/Core/Memory/StackAllocator.h
#pragma once
#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Memory/BaseAllocator.h"

#include <cstdint>
#include <cstring>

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
    // Every block in the stack carries one header, so the bookkeeping follows from the block count.
    size_t GetBookKeepingBytes() const override { return Read(m_NumAllocations) * kHeaderSize; }
    size_t GetUsedBytesWithOverhead() const override { return Read(m_UsedBytes) + GetBookKeepingBytes(); }

    // The bump and the pop inline, for the temporary label's own fast path: null when the request
    // does not fit the room left, false when the block is not the most recent one.
    void* TryAllocate(size_t size, size_t alignment) {
        const size_t header = AlignUp(kHeaderSize, alignment);
        const size_t start = AlignUp(Address(m_TopEnd), alignment);
        const size_t end = Address(BlockEnd());
        if (start >= end || size > m_BlockSize || AlignUp(size + header, alignment) > end - start)
            return nullptr;
        return PushBlock(m_Block + (start - Address(m_Block)) + header, size);
    }
    // TryAllocate for an alignment of 16, the temporary label's own: the rounded block fits when
    // its end is within the block's end rounded down, one compare. Sizes too large for the sum to
    // stay exact are left to TryAllocate.
    void* TryAllocateAligned16(size_t size) {
        char* const user = reinterpret_cast<char*>(AlignUp(Address(m_TopEnd) + kHeaderSize, 16));
        if (size > kLargestInlineSize || user + size > m_AlignedEnd)
            return nullptr;
        return PushBlock(user, size);
    }
    bool TryPop(const void* pointer) {
        if (pointer != m_Top || pointer == nullptr)
            return false;
        Pop(static_cast<const char*>(pointer));
        return true;
    }

private:
    // Below each user area: the link to the previous top and the header word (size << 1) | freed.
    // The link is an address, so on 64-bit both words are pointer-sized and the pair takes 16 bytes.
    struct StackBlockHeader {
        char* previousTop;
        size_t sizeAndFreed;
    };
    static constexpr size_t kHeaderSize = sizeof(StackBlockHeader);
    static constexpr size_t kFreedBit = 1;

    static size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    // Alignments below 8 leave the header unaligned, so it goes through memcpy.
    static StackBlockHeader LoadHeader(const void* user) {
        StackBlockHeader header;
        std::memcpy(&header, static_cast<const char*>(user) - kHeaderSize, kHeaderSize);
        return header;
    }
    static void StoreHeader(void* user, const StackBlockHeader& header) {
        std::memcpy(static_cast<char*>(user) - kHeaderSize, &header, kHeaderSize);
    }
    static size_t SizeOf(const void* user) { return LoadHeader(user).sizeAndFreed >> 1; }

    char* BlockEnd() const { return m_Block + m_BlockSize; }
    char* AlignedEnd() const;
    bool IsInBlock(const void* pointer) const;
    void* AllocateOverflow(size_t size, size_t alignment);
    void* ReallocateOverflow(void* pointer, size_t size, size_t alignment);
    bool CanResizeInPlace(const char* block, size_t oldSize, size_t size, size_t alignment) const;
    // Below it, the user area's address plus the size cannot wrap; it fits one compare's immediate.
    static constexpr size_t kLargestInlineSize = size_t{1} << 30;

    void* PushBlock(char* user, size_t size) {
        UnpoisonMemoryRegion(user - kHeaderSize, kHeaderSize + size);
        StoreHeader(user, StackBlockHeader{m_Top, size << 1});
        m_Top = user;
        m_TopEnd = user + size;
        CountBlock(size);
        return user;
    }
    // The top block's size is the distance to its end, so only its link is read; the new top's
    // header word gives both whether it was freed and where it ends.
    void Pop(const char* top) {
        char* const end = m_TopEnd;
        char* const below = LoadHeader(top).previousTop;
        UncountBlock(static_cast<size_t>(end - top));
        const size_t word = below != nullptr ? LoadHeader(below).sizeAndFreed : 0;
        if ((word & kFreedBit) != 0) [[unlikely]]
            return PopFreedBlocks(below, end);
        SetTop(below, below != nullptr ? below + (word >> 1) : m_Block, end);
    }
    // Out of line, so the common pop keeps no loop: takes off the freed blocks from `top` down.
    void PopFreedBlocks(char* top, char* end);
    void SetTop(char* top, char* topEnd, char* end) {
        m_Top = top;
        m_TopEnd = topEnd;
        PoisonMemoryRegion(topEnd, static_cast<size_t>(end - topEnd));
    }
    // Two counters a block, each one instruction on the stack's own thread; the bookkeeping bytes
    // are derived from the count.
    void CountBlock(size_t size) {
        AddOwned(m_UsedBytes, size);
        AddOwned(m_NumAllocations, 1);
        if (Read(m_UsedBytes) > Read(m_PeakUsedBytes)) [[unlikely]]
            m_PeakUsedBytes.store(Read(m_UsedBytes), std::memory_order_relaxed);
    }
    void UncountBlock(size_t size) {
        SubtractOwned(m_UsedBytes, size);
        SubtractOwned(m_NumAllocations, 1);
    }
    void AddOverflowBytes(size_t bytes);
    void ReplaceBlock(char* block, size_t size);

    char* m_Block;
    size_t m_BlockSize;
    // The user area of the most recent live block; null when the stack is empty.
    char* m_Top = nullptr;
    // Where the top block ends (the block start when the stack is empty), so that an allocation
    // need not read the top's header.
    char* m_TopEnd;
    // BlockEnd rounded down to 16, for TryAllocateAligned16.
    char* m_AlignedEnd;
    uint64_t m_OverflowBytes = 0;
    uint64_t m_OverflowPeak = 0;
    BaseAllocator* m_OverflowAllocator;
};

} // namespace Orvex
