// Runtime/Animation/ChainedAllocator.cpp
#include "Runtime/Animation/ChainedAllocator.h"

#include "Runtime/Core/Memory/Allocation.h"

#include <algorithm>

namespace kinvar::memory {

namespace {

constexpr size_t kBlockAlignment = 16;
// The data area starts at the first 16-byte boundary after the header.
constexpr size_t kBlockOverhead = sizeof(void*) * 2 + sizeof(size_t) + kBlockAlignment - 1;

} // namespace

ChainedAllocator::Block* ChainedAllocator::NewBlock(size_t capacity) {
    // Keeps the sum below from wrapping into a small allocation.
    if (capacity > SIZE_MAX - kBlockOverhead)
        return nullptr;
    void* memory = Orvex::AllocateWithLabel(capacity + kBlockOverhead, kBlockAlignment, Orvex::kMemAnimation,
                                            Orvex::kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    const uintptr_t afterHeader = reinterpret_cast<uintptr_t>(block + 1);
    block->next = nullptr;
    // Rounds up past the header, using at most 15 bytes, which kBlockOverhead includes; the full
    // capacity therefore remains behind dataStart.
    block->dataStart = reinterpret_cast<uint8_t*>((afterHeader + kBlockAlignment - 1) & ~(kBlockAlignment - 1));
    block->capacity = capacity;
    return block;
}

bool ChainedAllocator::AppendBlock(size_t capacity) {
    Block* block = NewBlock(capacity);
    if (block == nullptr)
        return false;
    if (m_FirstBlock == nullptr)
        m_FirstBlock = block;
    else
        m_LastBlock->next = block;
    m_LastBlock = block;
    // Bumping moves to the new block at once; whatever was left in the previous one stays unused.
    m_Current = block->dataStart;
    return true;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment) {
    // The first block is created on demand at the standard size; a larger request then gets a
    // second block through the room check below.
    if (m_FirstBlock == nullptr && !AppendBlock(m_BlockSize))
        return nullptr;
    // Sizes near the top of the address range are refused rather than wrapped.
    if (size > SIZE_MAX - alignment)
        return nullptr;
    const size_t room = static_cast<size_t>(m_LastBlock->dataStart + m_LastBlock->capacity - m_Current);
    // Assumes the worst padding, so 32 bytes aligned to 16 need 47 free. A new block needs no such
    // slack, as its data starts on a 16-byte boundary; this is why larger alignments are not
    // supported.
    if (size + alignment - 1 > room && !AppendBlock(std::max(m_BlockSize, size)))
        return nullptr;
    const uintptr_t result = (reinterpret_cast<uintptr_t>(m_Current) + alignment - 1) & ~(uintptr_t{alignment} - 1);
    m_Current = reinterpret_cast<uint8_t*>(result + size);
    return reinterpret_cast<void*>(result);
}

void ChainedAllocator::Deallocate(void*) {}

bool ChainedAllocator::Reserve(size_t size, size_t bytesLeft) {
    if (size == 0)
        return true;
    if (size > bytesLeft)
        return false;
    // The first block is sized exactly; later ones are at least the standard size, leaving room
    // for further allocations.
    return AppendBlock(m_FirstBlock == nullptr ? size : std::max(m_BlockSize, size));
}

void ChainedAllocator::ReleaseAll() {
    for (Block* block = m_FirstBlock; block != nullptr;) {
        // Read before the free, since the link lives inside the block.
        Block* next = block->next;
        Orvex::FreeWithLabel(block, Orvex::kMemAnimation);
        block = next;
    }
    // Back to the empty state, so the next Allocate starts a new chain.
    m_FirstBlock = nullptr;
    m_LastBlock = nullptr;
    m_Current = nullptr;
}

} // namespace kinvar::memory
