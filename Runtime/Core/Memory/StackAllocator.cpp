/*
 * Holds the slower paths around the header's inline bump and pop: overflow, frees out of order,
 * resizing and replacing the block. A pointer belongs to the stack when it lies in the block's
 * address range, and otherwise goes to the overflow allocator. A free out of order sets a bit in
 * the block's header word, and the pop that uncovers such blocks takes them off together. The
 * overflow byte count and its peak tell DoFrameUpkeep when and how far to grow; the block is
 * replaced only while the stack is empty, since live pointers lead into it.
 */
#include "Runtime/Core/Memory/StackAllocator.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

// 1, 2, 4, ... doubling up to a megabyte, then growing a megabyte at a time.
size_t GrownBlockSize(size_t needed) {
    // A need of 2.5 MB passes 1 MB and 2 MB by doubling, then adds one megabyte and stops at 3 MB.
    size_t size = 1;
    while (size < needed)
        size = size <= kMegabyte ? size * 2 : size + kMegabyte;
    return size;
}

} // namespace

// When the block cannot be had its size is 0, so every request fails the room test and overflows.
// AlignedEnd reads m_Block and m_BlockSize, which are declared, and so initialised, before
// m_AlignedEnd.
StackAllocator::StackAllocator(size_t blockSize, const char* name, BaseAllocator* overflowAllocator)
    : BaseAllocator(name), m_Block(static_cast<char*>(LowLevelAllocator::Malloc(blockSize))),
      m_BlockSize(m_Block != nullptr ? blockSize : 0), m_TopEnd(m_Block), m_AlignedEnd(AlignedEnd()),
      m_OverflowAllocator(overflowAllocator) {
    Add(m_ReservedBytes, m_BlockSize);
    PoisonMemoryRegion(m_Block, m_BlockSize);
}

StackAllocator::~StackAllocator() {
    UnpoisonMemoryRegion(m_Block, m_BlockSize);
    LowLevelAllocator::Free(m_Block);
}

char* StackAllocator::AlignedEnd() const {
    // A block at 0x1008 of 0x20 bytes ends at 0x1028, rounded down to 0x1020. In a tiny block the
    // rounding can fall below the start, which is then the answer.
    const size_t end = Address(BlockEnd()) & ~size_t{15};
    return end > Address(m_Block) ? m_Block + (end - Address(m_Block)) : m_Block;
}

bool StackAllocator::IsInBlock(const void* pointer) const {
    return m_Block != nullptr && Address(pointer) >= Address(m_Block) &&
           Address(pointer) < Address(BlockEnd());
}

void* StackAllocator::Allocate(size_t size, size_t alignment) {
    if (void* block = TryAllocate(size, alignment))
        return block;
    return AllocateOverflow(size, alignment);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t alignment) {
    void* block = m_OverflowAllocator->Allocate(size, RaiseAlignment(alignment));
    // Counted by the overflow allocator's own figure, the same one Deallocate subtracts, so the
    // count returns to 0.
    if (block != nullptr)
        AddOverflowBytes(m_OverflowAllocator->GetRequestedSize(block));
    return block;
}

void StackAllocator::AddOverflowBytes(size_t bytes) {
    m_OverflowBytes += bytes;
    m_OverflowPeak = std::max(m_OverflowPeak, m_OverflowBytes);
}

void StackAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr)
        return;
    if (pointer == m_Top) {
        Pop(m_Top);
    } else if (IsInBlock(pointer)) {
        // Its space comes back when the blocks above it are gone; its header stays readable for that.
        UncountBlock(SizeOf(pointer));
        StackBlockHeader header = LoadHeader(pointer);
        header.sizeAndFreed |= kFreedBit;
        StoreHeader(pointer, header);
        PoisonMemoryRegion(pointer, header.sizeAndFreed >> 1);
    } else {
        m_OverflowBytes -= m_OverflowAllocator->GetRequestedSize(pointer);
        m_OverflowAllocator->Deallocate(pointer);
    }
}

void StackAllocator::PopFreedBlocks(char* top, char* end) {
    size_t word = LoadHeader(top).sizeAndFreed;
    // With A live, B freed and C just popped, the walk starts at B and stops at A. Poisoning waits
    // for SetTop, because the walk still reads the freed blocks' headers.
    while ((word & kFreedBit) != 0) {
        top = LoadHeader(top).previousTop;
        word = top != nullptr ? LoadHeader(top).sizeAndFreed : 0;
    }
    SetTop(top, top != nullptr ? top + (word >> 1) : m_Block, end);
}

void* StackAllocator::Reallocate(void* pointer, size_t size, size_t alignment) {
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!IsInBlock(pointer))
        return ReallocateOverflow(pointer, size, alignment);
    char* block = static_cast<char*>(pointer);
    const size_t oldSize = SizeOf(block);
    if (CanResizeInPlace(block, oldSize, size, alignment)) {
        StackBlockHeader header = LoadHeader(block);
        // A live block resized to 100 bytes stores 200. Below the top, a shrink frees no room
        // until the block becomes the top again and its end is computed from this word.
        header.sizeAndFreed = (size << 1) | (header.sizeAndFreed & kFreedBit);
        StoreHeader(block, header);
        if (block == m_Top)
            m_TopEnd = block + size;
        if (size > oldSize)
            UnpoisonMemoryRegion(block + oldSize, size - oldSize);
        else
            PoisonMemoryRegion(block + size, oldSize - size);
        UncountBlock(oldSize);
        CountBlock(size);
        return block;
    }
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    // The copy comes before Deallocate, which poisons the old bytes.
    std::memcpy(moved, block, std::min(oldSize, size));
    Deallocate(block);
    return moved;
}

bool StackAllocator::CanResizeInPlace(const char* block, size_t oldSize, size_t size,
                                      size_t alignment) const {
    const size_t start = AlignUp(Address(m_TopEnd), alignment);
    const size_t end = Address(BlockEnd());
    const size_t room = start < end ? end - start : 0;
    const bool aligned = (Address(block) & (alignment - 1)) == 0;
    // Only the top can grow; others may shrink. With a 16-aligned block of 256 bytes, a top of 84
    // bytes ending at offset 100 has room 256 - 112 = 144, so it may grow to 227 bytes.
    return (block == m_Top || size <= oldSize) && aligned && size < oldSize + room;
}

void* StackAllocator::ReallocateOverflow(void* pointer, size_t size, size_t alignment) {
    // Read first, as the old pointer may be invalid after the call. The counts change only on
    // success, the old size leaving before the new one enters so that the peak never holds both.
    const size_t oldSize = m_OverflowAllocator->GetRequestedSize(pointer);
    void* block = m_OverflowAllocator->Reallocate(pointer, size, RaiseAlignment(alignment));
    if (block == nullptr)
        return nullptr;
    m_OverflowBytes -= oldSize;
    AddOverflowBytes(m_OverflowAllocator->GetRequestedSize(block));
    return block;
}

bool StackAllocator::Contains(const void* pointer) const {
    if (pointer == nullptr)
        return false;
    // With an empty stack no address in the block counts as owned, and the overflow allocator is
    // asked instead.
    if (pointer == m_Top || (m_Top != nullptr && IsInBlock(pointer)))
        return true;
    return m_OverflowAllocator->Contains(pointer);
}

// An overflowed block has no stack header: its size is the overflow allocator's to tell.
size_t StackAllocator::GetRequestedSize(const void* pointer) const {
    return IsInBlock(pointer) ? SizeOf(pointer) : m_OverflowAllocator->GetRequestedSize(pointer);
}

void StackAllocator::DoFrameUpkeep(bool) {
    if (m_Top != nullptr || m_OverflowBytes != 0 || m_OverflowPeak == 0)
        return;
    const size_t size = GrownBlockSize(m_BlockSize + m_OverflowPeak);
    // The new block is had before the old one goes, so a failure keeps the stack usable.
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(size));
    if (block == nullptr)
        return;
    UnpoisonMemoryRegion(m_Block, m_BlockSize);
    LowLevelAllocator::Free(m_Block);
    ReplaceBlock(block, size);
    // Cleared so that the next growth needs a new overflow.
    m_OverflowPeak = 0;
}

bool StackAllocator::ResizeBlock(size_t size) {
    if (m_Top != nullptr)
        return false;
    UnpoisonMemoryRegion(m_Block, m_BlockSize);
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (block == nullptr) {
        // The old block is still in use after a failure, so its poisoning is restored.
        PoisonMemoryRegion(m_Block, m_BlockSize);
        return false;
    }
    ReplaceBlock(block, size);
    return true;
}

// The stack is empty, so the whole new block is poisoned.
void StackAllocator::ReplaceBlock(char* block, size_t size) {
    // The old size must leave the reserved count before m_BlockSize is overwritten, and AlignedEnd
    // must run after both members are set.
    Subtract(m_ReservedBytes, m_BlockSize);
    Add(m_ReservedBytes, size);
    m_Block = block;
    m_BlockSize = size;
    m_TopEnd = block;
    m_AlignedEnd = AlignedEnd();
    PoisonMemoryRegion(m_Block, m_BlockSize);
}

} // namespace Orvex
