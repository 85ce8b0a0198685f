// Runtime/ObjectModel/Serialize/FileCacherRead.h
#pragma once
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// Reads a file on disk through a bounded cache of fixed-size blocks: a miss makes room by taking
// over the least recently locked unpinned block, buffer and all, and pinned blocks are never freed.
// The file is read with pread into the blocks, never mapped: a file that shrinks or is replaced
// while it is open then reads short instead of faulting.
class FileCacherRead : public CacheReaderBase {
public:
    FileCacherRead(const std::string& path, size_t blockSize, size_t maxCachedBlocks);
    ~FileCacherRead() override;

    // The part past the file's end reads as zeros.
    void ReadRange(void* destination, size_t position, size_t length) override;
    void LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetName() const override { return m_Name.c_str(); }
    size_t GetLength() const override { return m_FileLength; }

    size_t GetCachedBlockCount() const { return m_Blocks.size(); }
    bool IsBlockCached(size_t blockIndex) const { return FindBlock(blockIndex) != kNoSlot; }

private:
    struct CacheBlock {
        uint8_t* buffer;
        size_t blockIndex;
        size_t byteCount;
        int32_t pinCount;
        uint32_t useStamp;
    };

    static constexpr size_t kNoSlot = SIZE_MAX;

    void Open();
    size_t GetBytesInBlock(size_t blockIndex) const;
    // The slot of a cached block, or kNoSlot; the slot last locked is tried first.
    size_t FindBlock(size_t blockIndex) const;
    size_t LoadBlock(size_t blockIndex);
    size_t FindLeastRecentlyUsed() const;
    void FillBlock(CacheBlock& block, size_t blockIndex);
    void EvictLeastRecentlyUsed();
    void ReadFromFile(size_t position, uint8_t* destination, size_t length) const;

    // Searched in place: the cache holds a few blocks (two as the persistent manager opens files),
    // and nothing walks them in index order, so a vector serves where an ordered map did.
    std::vector<CacheBlock> m_Blocks;
    // Consecutive reads mostly stay in one block; its slot answers them without a search.
    size_t m_LastSlot = kNoSlot;
    size_t m_BlockSize;
    size_t m_MaxCachedBlocks;
    size_t m_FileLength = 0;
    uint32_t m_UseCounter = 0;
    std::string m_Name;
    // Read past its stream's buffer: the block cache is the buffer.
    File m_File;
};

} // namespace Orvex
