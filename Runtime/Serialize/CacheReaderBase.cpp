// Runtime/Serialize/CacheReaderBase.cpp
#include "Runtime/Serialize/CacheReaderBase.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

const uint8_t* CacheReaderBase::GetAddressOfMemory() {
    ReportError(0, "GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

// Copies the range block by block and holds one block locked at a time. With 100-byte blocks,
// position 250 and length 100 visit blocks 2 and 3 and copy 50 bytes from each.
void ReadFileCache(CacheReaderBase& reader, void* destination, size_t position, size_t length) {
    // An empty read at position 0 would make end - 1 wrap around below.
    if (length == 0)
        return;
    const size_t blockSize = reader.GetBlockSize();
    const size_t end = position + length;
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (size_t block = position / blockSize; block <= (end - 1) / blockSize; ++block) {
        uint8_t* begin = nullptr;
        uint8_t* blockEnd = nullptr;
        reader.LockBlock(block, &begin, &blockEnd);
        const size_t blockStart = block * blockSize;
        const size_t from = std::max(position, blockStart);
        // A block can be shorter than the block size or empty; what lies past its end is not
        // copied.
        const size_t to = std::min({end, blockStart + static_cast<size_t>(blockEnd - begin)});
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        reader.UnlockBlock(block);
    }
}

} // namespace Orvex
