// Runtime/ObjectModel/Serialize/MemoryCacheWriter.cpp
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include "Runtime/Core/Memory/DynamicArray.h"

#include <algorithm>

namespace Orvex {

bool MemoryCacheWriter::GrowTo(size_t length) {
    if (length > m_Bytes.capacity() && !m_Bytes.reserve(std::max(length, m_Bytes.capacity() * 2)))
        return false;
    return m_Bytes.resize_uninitialized(length);
}

bool MemoryCacheWriter::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    const size_t blockEnd = blockIndex * kBlockSize + kBlockSize;
    if (!GrowTo(std::max(m_Bytes.size(), blockEnd))) {
        *begin = *end = nullptr;
        return false;
    }
    ++m_PinCount;
    *begin = m_Bytes.data() + blockIndex * kBlockSize;
    *end = *begin + kBlockSize;
    return true;
}

void MemoryCacheWriter::UnlockBlock(size_t) {
    --m_PinCount;
}

bool MemoryCacheWriter::FinishWriting(size_t finalLength) {
    // The array keeps its grown capacity: it offers no way to give storage back.
    return GrowTo(finalLength);
}

size_t MemoryCacheWriter::GetLength() const {
    return m_Bytes.size();
}

} // namespace Orvex
