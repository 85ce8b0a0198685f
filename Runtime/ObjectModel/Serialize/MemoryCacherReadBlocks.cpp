// Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.cpp
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

namespace Orvex {

void MemoryCacherReadBlocks::ReadRange(void* destination, size_t position, size_t length) {
    ReadFileCache(*this, destination, position, length);
}

void MemoryCacherReadBlocks::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    // The index is checked before it is multiplied, so that a huge one cannot wrap into range.
    if (m_Length == 0 || blockIndex > (m_Length - 1) / m_BlockSize) {
        *begin = *end = nullptr;
        return;
    }
    const size_t start = blockIndex * m_BlockSize;
    *begin = m_Blocks[blockIndex];
    *end = *begin + std::min(m_BlockSize, m_Length - start);
}

} // namespace Orvex
