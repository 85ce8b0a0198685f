/*
 * Bumps an offset through the newest block and adds another block when a piece does not fit; what
 * remains of the older block is left unused until a reset.
 */
#include "Runtime/Core/Memory/LinearBlockAllocator.h"

#include "Runtime/Core/Memory/Allocation.h"

#include <bit>

namespace Orvex {

namespace {

// Blocks start on this boundary, so no piece asks more of a block's start.
constexpr size_t kBlockAlignment = 16;

} // namespace

void* LinearBlockAllocator::Allocate(size_t size, size_t alignment) {
    // A zero alignment also fails the single-bit test.
    if (!std::has_single_bit(alignment) || alignment > kBlockAlignment || size > m_BlockSize)
        return nullptr;
    // Rounds up to the alignment: with 13 bytes used and an alignment of 8, the offset becomes 16.
    size_t offset = (m_Used + alignment - 1) & ~(alignment - 1);
    if (m_Blocks.empty() || offset + size > m_BlockSize) {
        void* block = ORVEX_MALLOC_ALIGNED(m_Label, m_BlockSize, kBlockAlignment);
        if (block == nullptr)
            return nullptr;
        m_Blocks.push_back(block);
        offset = 0;
    }
    m_Used = offset + size;
    return static_cast<char*>(m_Blocks.back()) + offset;
}

void LinearBlockAllocator::Reset() {
    // Starts at 1 to keep the first block for reuse.
    for (size_t i = 1; i < m_Blocks.size(); ++i)
        ORVEX_FREE(m_Label, m_Blocks[i]);
    if (m_Blocks.size() > 1)
        m_Blocks.resize(1);
    m_Used = 0;
}

void LinearBlockAllocator::FreeAll() {
    for (void* block : m_Blocks)
        ORVEX_FREE(m_Label, block);
    m_Blocks.clear();
    m_Used = 0;
}

} // namespace Orvex
