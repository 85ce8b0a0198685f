// Runtime/ObjectModel/Serialize/FileCacherRead.h
#pragma once
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// Reads a file on disk through a bounded cache of fixed-size blocks. Blocks are read a run of
// kReadAheadBlocks at a time, one pread a run, and cached as runs: a miss makes room by taking over
// the least recently locked unpinned run, buffer and all, and pinned runs are never freed. The
// run last locked is the base's window, so reads inside it cost no call. The file is read with
// pread, never mapped: a file that shrinks or is replaced while it is open then reads short
// instead of faulting.
class FileCacherRead : public CacheReaderBase {
public:
    // Four blocks of 7,168 bytes make one read of 28 KiB, enough that copying the bytes costs more
    // than the syscall, while the two runs a file keeps stay small beside the objects read.
    static constexpr size_t kReadAheadBlocks = 4;

    // Runs beyond maxCachedRuns are kept only while they are pinned.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maxCachedRuns);
    ~FileCacherRead() override;

    // The part past the file's end reads as zeros.
    void ReadRange(void* destination, size_t position, size_t length) override;
    void LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetName() const override { return m_Name.c_str(); }
    size_t GetLength() const override { return m_FileLength; }

    size_t GetCachedRunCount() const { return m_Runs.size(); }
    bool IsBlockCached(size_t blockIndex) const;

private:
    struct CachedRun {
        uint8_t* buffer;
        size_t runIndex;
        size_t byteCount;
        int32_t pinCount;
        uint32_t useStamp;
    };

    static constexpr size_t kNoSlot = SIZE_MAX;

    void Open();
    size_t GetBytesInBlock(size_t blockIndex) const;
    // The slot of a cached run, or kNoSlot; the slot last locked is tried first.
    size_t FindRun(size_t runIndex) const;
    size_t LoadRun(size_t runIndex);
    size_t FindLeastRecentlyUsed() const;
    void FillRun(CachedRun& run, size_t runIndex);
    void EvictLeastRecentlyUsed();
    void ReadFromFile(size_t position, uint8_t* destination, size_t length) const;

    // Searched in place: the cache holds a few runs (two as the persistent manager opens files),
    // and nothing walks them in index order, so a vector serves where an ordered map did.
    std::vector<CachedRun> m_Runs;
    // Consecutive reads mostly stay in one run; its slot answers them without a search.
    size_t m_LastSlot = kNoSlot;
    size_t m_BlockSize;
    size_t m_RunSize;
    size_t m_MaxCachedRuns;
    size_t m_FileLength = 0;
    uint32_t m_UseCounter = 0;
    std::string m_Name;
    // Read past its stream's buffer: the run cache is the buffer.
    File m_File;
};

} // namespace Orvex
