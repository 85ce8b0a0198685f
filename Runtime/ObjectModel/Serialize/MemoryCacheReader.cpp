// Runtime/ObjectModel/Serialize/MemoryCacheReader.cpp
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"

#include "Runtime/Core/Memory/DynamicArray.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

// The range must lie inside the array. A zero length skips the copy, since an empty array may have
// no address to copy from.
void MemoryCacheReader::ReadRange(void* destination, size_t position, size_t length) {
    if (length != 0)
        std::memcpy(destination, m_Bytes.data() + position, length);
}

void MemoryCacheReader::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    // Counted even when the range turns out empty, so every LockBlock needs its UnlockBlock.
    ++m_PinCount;
    // The cursor never writes through a read block.
    uint8_t* data = const_cast<uint8_t*>(m_Bytes.data());
    const size_t length = m_Bytes.size();
    const size_t start = blockIndex * kBlockSize;
    // For an array one byte longer than a block, index 0 gives a full block, index 1 a single byte
    // and index 2 an empty range at the array's end.
    if (data == nullptr || start >= length) {
        *begin = *end = data == nullptr ? nullptr : data + length;
        return;
    }
    *begin = data + start;
    *end = data + std::min(length, start + kBlockSize);
}

void MemoryCacheReader::UnlockBlock(size_t) {
    --m_PinCount;
}

size_t MemoryCacheReader::GetLength() const {
    return m_Bytes.size();
}

const uint8_t* MemoryCacheReader::GetAddressOfMemory() {
    return m_Bytes.data();
}

} // namespace Orvex
