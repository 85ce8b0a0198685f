// Runtime/ObjectModel/Serialize/CacheReaderBase.cpp
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

const uint8_t* CacheReaderBase::GetAddressOfMemory() {
    ReportError(0, "GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void ReadFileCacheThroughBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t length) {
    // Bytes beyond the reader's end read as zeros, so a destination is never left half stale.
    const size_t sourceLength = reader.GetLength();
    // The position is compared before the subtraction, so a start past the end gives 0 instead of
    // wrapping to a huge count.
    const size_t available = position < sourceLength ? std::min(length, sourceLength - position) : 0;
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (available < length)
        std::memset(out + available, 0, length - available);
    if (available == 0)
        return;
    const size_t blockSize = reader.GetBlockSize();
    const size_t end = position + available;
    // The end is exclusive, hence end - 1: with blocks of 8, position 6 and 10 available bytes,
    // end is 16 and only blocks 0 and 1 are locked. The early return above keeps end at 1 or more.
    for (size_t block = position / blockSize; block <= (end - 1) / blockSize; ++block) {
        uint8_t* begin = nullptr;
        uint8_t* blockEnd = nullptr;
        reader.LockBlock(block, &begin, &blockEnd);
        const size_t blockStart = block * blockSize;
        const size_t from = std::max(position, blockStart);
        // A block may be handed out short or empty. An empty one puts the limit at blockStart,
        // which from never falls below, so nothing is copied from a null begin.
        const size_t to = std::min({end, blockStart + static_cast<size_t>(blockEnd - begin)});
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        reader.UnlockBlock(block);
    }
}

} // namespace Orvex
