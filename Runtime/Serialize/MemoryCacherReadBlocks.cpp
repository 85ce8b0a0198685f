// Runtime/Serialize/MemoryCacherReadBlocks.cpp
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

namespace Orvex {

void MemoryCacherReadBlocks::ReadRange(void* destination, size_t position, size_t length) {
    ReadFileCache(*this, destination, position, length);
}

// The last block stops at the data's length: with 100-byte blocks and 250 bytes, block 2 spans 50.
void MemoryCacherReadBlocks::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    const size_t start = blockIndex * m_BlockSize;
    // A block past the data is an empty null range, from which ReadFileCache copies nothing.
    if (start >= m_Length) {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[blockIndex];
    *end = *begin + std::min(m_BlockSize, m_Length - start);
}

} // namespace Orvex
