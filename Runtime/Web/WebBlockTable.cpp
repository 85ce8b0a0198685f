#include "Runtime/Web/WebBlockTable.h"

#include "Runtime/Core/Utilities/Log.h"

#include <cstring>
#include <new>

namespace Orvex {

WebBlockTable::WebBlockTable(uint64_t bodySize)
    : m_BlockCount(static_cast<size_t>(bodySize / kBlockSize + 1)), m_Blocks(new uint8_t*[m_BlockCount]()) {}

WebBlockTable::~WebBlockTable() {
    for (size_t i = 0; i < m_BlockCount; ++i)
        delete[] m_Blocks[i];
}

bool WebBlockTable::Write(uint64_t position, const uint8_t* bytes, size_t length) {
    if (position + length > uint64_t(m_BlockCount) * kBlockSize)
        return false;
    while (length > 0) {
        const size_t index = static_cast<size_t>(position / kBlockSize);
        const size_t offset = static_cast<size_t>(position % kBlockSize);
        uint8_t*& block = m_Blocks[index];
        if (block == nullptr) {
            block = new (std::nothrow) uint8_t[kBlockSize];
            if (block == nullptr) {
                PrintfConsole("Could not allocate small decompress buffer block (size %d)\n",
                              int(kBlockSize));
                return false;
            }
        }
        const size_t piece = std::min(kBlockSize - offset, length);
        std::memcpy(block + offset, bytes, piece);
        bytes += piece;
        position += piece;
        length -= piece;
    }
    return true;
}

} // namespace Orvex
