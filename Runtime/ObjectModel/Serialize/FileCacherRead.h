// Runtime/ObjectModel/Serialize/FileCacherRead.h
#pragma once
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

#include <map>
#include <string>

namespace Orvex {

// Reads a file on disk through a bounded cache of fixed-size blocks: a miss makes room by freeing
// the least recently locked unpinned block, and pinned blocks are never freed.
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
    bool IsBlockCached(size_t blockIndex) const { return m_Blocks.count(blockIndex) != 0; }

private:
    struct CacheBlock {
        uint8_t* buffer;
        int32_t pinCount;
        uint32_t useStamp;
    };

    void Open();
    size_t GetBytesInBlock(size_t blockIndex) const;
    CacheBlock* LoadBlock(size_t blockIndex);
    void EvictLeastRecentlyUsed();
    void ReadFromFile(size_t position, uint8_t* destination, size_t length) const;

    std::map<size_t, CacheBlock> m_Blocks;
    size_t m_BlockSize;
    size_t m_MaxCachedBlocks;
    size_t m_FileLength = 0;
    uint32_t m_UseCounter = 0;
    std::string m_Name;
    // Read past its stream's buffer: the block cache is the buffer.
    File m_File;
};

} // namespace Orvex
