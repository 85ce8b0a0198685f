#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

// A body held in memory as fixed blocks, so a growing download never reallocates or copies what
// it holds. The table of block pointers is sized once; each block is allocated when the first of
// its bytes arrives. Bytes below the body's published size may be read from other threads.
class WebBlockTable {
public:
    static constexpr size_t kBlockSize = 102400;

    // Room for bodySize bytes: bodySize / kBlockSize + 1 blocks.
    explicit WebBlockTable(uint64_t bodySize);
    WebBlockTable(const WebBlockTable&) = delete;
    WebBlockTable& operator=(const WebBlockTable&) = delete;
    ~WebBlockTable();

    // False, with the failure printed, when a block cannot be allocated or the bytes would lie past
    // the table.
    bool Write(uint64_t position, const uint8_t* bytes, size_t length);

    size_t GetBlockCount() const { return m_BlockCount; }
    // Null for a block none of whose bytes have arrived.
    const uint8_t* GetBlock(size_t index) const { return index < m_BlockCount ? m_Blocks[index] : nullptr; }
    // The block pointers, for a reader of a finished body's blocks of kBlockSize bytes.
    uint8_t** GetBlockPointers() const { return m_Blocks.get(); }

    // Calls visit (bytes, length) for each block's share of [start, end); false when a block of the
    // range is missing.
    template <class Visit>
    bool ForEachPiece(uint64_t start, uint64_t end, Visit&& visit) const {
        while (start < end) {
            const uint64_t index = start / kBlockSize;
            const uint8_t* block = GetBlock(static_cast<size_t>(index));
            if (block == nullptr)
                return false;
            const size_t offset = static_cast<size_t>(start % kBlockSize);
            const size_t length = static_cast<size_t>(std::min<uint64_t>(kBlockSize - offset, end - start));
            visit(block + offset, length);
            start += length;
        }
        return true;
    }

private:
    size_t m_BlockCount;
    std::unique_ptr<uint8_t*[]> m_Blocks;
};

} // namespace Orvex
