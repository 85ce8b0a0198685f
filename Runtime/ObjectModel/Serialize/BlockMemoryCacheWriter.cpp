/*
 * Stores a stream in fixed-size blocks that are allocated when first needed. LockBlock grows the
 * list through ResizeBlocks and hands out the bounds of one block; FinishWriting records the
 * length and fits the number of blocks to it. Growing moves only the list of pointers, so bytes
 * already written stay at their address.
 */
#include "Runtime/ObjectModel/Serialize/BlockMemoryCacheWriter.h"

#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

namespace {

constexpr size_t kReservedBlocks = 256;
constexpr size_t kBlockAlignment = 16;

} // namespace

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label) : m_Label(label), m_Blocks(label) {
    m_Blocks.reserve(kReservedBlocks);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter() {
    ResizeBlocks(0);
}

bool BlockMemoryCacheWriter::ResizeBlocks(size_t count) {
    while (m_Blocks.size() > count) {
        FreeWithLabel(m_Blocks.back(), m_Label);
        m_Blocks.erase(&m_Blocks.back());
    }
    while (m_Blocks.size() < count) {
        void* block = AllocateWithLabel(kBlockSize, kBlockAlignment, m_Label,
                                        kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
        if (block == nullptr)
            return false;
        // The list does not own the block until this succeeds, so a failure frees it here; blocks
        // added earlier are kept.
        if (!m_Blocks.push_back(static_cast<uint8_t*>(block))) {
            FreeWithLabel(block, m_Label);
            return false;
        }
    }
    return true;
}

bool BlockMemoryCacheWriter::FinishWriting(size_t finalLength) {
    m_Length = finalLength;
    // 600 bytes keep 3 blocks; 512 also keep 3, the last one empty.
    return ResizeBlocks(finalLength / kBlockSize + 1);
}

bool BlockMemoryCacheWriter::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    // Fills any gap too: locking index 5 with 2 blocks present adds 4.
    if (blockIndex >= m_Blocks.size() && !ResizeBlocks(blockIndex + 1)) {
        *begin = *end = nullptr;
        return false;
    }
    *begin = m_Blocks[blockIndex];
    *end = *begin + kBlockSize;
    ++m_LockCount;
    return true;
}

void BlockMemoryCacheWriter::UnlockBlock(size_t) {
    --m_LockCount;
}

} // namespace Orvex
