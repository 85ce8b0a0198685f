// Runtime/ObjectModel/Serialize/FileCacherRead.cpp
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kReadPastEndLogMode = kLogError | kLogFatal | kLogSevere;

} // namespace

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maxCachedBlocks)
    : m_BlockSize(blockSize), m_MaxCachedBlocks(maxCachedBlocks), m_Name(PathToAbsolutePath(path)) {
    Open();
}

FileCacherRead::~FileCacherRead() {
    for (CacheBlock& block : m_Blocks)
        ORVEX_FREE(kMemFile, block.buffer);
}

// The length is taken from the open file, so it describes the very file that is read. A directory
// opens too but has nothing to read.
void FileCacherRead::Open() {
    if (m_File.Open(m_Name, kFileRead, kFileOpenSilently | kFileOpenCloseOnExec)) {
        const int64_t length = m_File.GetRegularFileLength();
        if (length >= 0) {
            m_FileLength = static_cast<size_t>(length);
            return;
        }
        m_File.Close();
    }
    ReportErrorFormat(0, "Could not open file %s for read", m_Name.c_str());
}

void FileCacherRead::ReadRange(void* destination, size_t position, size_t length) {
    if (position > m_FileLength || length > m_FileLength - position)
        ReportLogMessage("m_FileSize - position < size", 0, "", 0, kReadPastEndLogMode, 0, 0);
    ReadFromFile(position, static_cast<uint8_t*>(destination), length);
}

void FileCacherRead::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    size_t slot = FindBlock(blockIndex);
    if (slot == kNoSlot)
        slot = LoadBlock(blockIndex);
    if (slot == kNoSlot) {
        *begin = *end = nullptr;
        return;
    }
    CacheBlock& block = m_Blocks[slot];
    m_LastSlot = slot;
    block.useStamp = ++m_UseCounter;
    ++block.pinCount;
    *begin = block.buffer;
    *end = block.buffer + block.byteCount;
}

void FileCacherRead::UnlockBlock(size_t blockIndex) {
    const size_t slot = FindBlock(blockIndex);
    if (slot == kNoSlot)
        return;
    if (--m_Blocks[slot].pinCount == 0 && m_Blocks.size() > m_MaxCachedBlocks)
        EvictLeastRecentlyUsed();
}

// Zero for a block at or past the end; the product never overflows because the index is checked
// against the block count first.
size_t FileCacherRead::GetBytesInBlock(size_t blockIndex) const {
    if (blockIndex > m_FileLength / m_BlockSize)
        return 0;
    const size_t start = blockIndex * m_BlockSize;
    return start >= m_FileLength ? 0 : std::min(m_BlockSize, m_FileLength - start);
}

// The last slot is checked first whatever has moved since: a slot emptied or refilled by an
// eviction simply holds another index.
size_t FileCacherRead::FindBlock(size_t blockIndex) const {
    if (m_LastSlot < m_Blocks.size() && m_Blocks[m_LastSlot].blockIndex == blockIndex)
        return m_LastSlot;
    for (size_t slot = 0; slot < m_Blocks.size(); ++slot) {
        if (m_Blocks[slot].blockIndex == blockIndex)
            return slot;
    }
    return kNoSlot;
}

// A full cache hands the least recently used unpinned block over to the new index, so that
// reading through a file costs no allocation per block; with every block pinned a new one is added.
size_t FileCacherRead::LoadBlock(size_t blockIndex) {
    if (GetBytesInBlock(blockIndex) == 0)
        return kNoSlot;
    if (m_Blocks.size() >= m_MaxCachedBlocks) {
        const size_t oldest = FindLeastRecentlyUsed();
        if (oldest != kNoSlot) {
            FillBlock(m_Blocks[oldest], blockIndex);
            return oldest;
        }
    }
    uint8_t* buffer = static_cast<uint8_t*>(ORVEX_MALLOC(kMemFile, m_BlockSize));
    if (buffer == nullptr)
        return kNoSlot;
    m_Blocks.push_back(CacheBlock{buffer, 0, 0, 0, 0});
    FillBlock(m_Blocks.back(), blockIndex);
    return m_Blocks.size() - 1;
}

size_t FileCacherRead::FindLeastRecentlyUsed() const {
    size_t oldest = kNoSlot;
    for (size_t slot = 0; slot < m_Blocks.size(); ++slot) {
        if (m_Blocks[slot].pinCount == 0 &&
            (oldest == kNoSlot || m_Blocks[slot].useStamp < m_Blocks[oldest].useStamp))
            oldest = slot;
    }
    return oldest;
}

void FileCacherRead::FillBlock(CacheBlock& block, size_t blockIndex) {
    block.blockIndex = blockIndex;
    block.byteCount = GetBytesInBlock(blockIndex);
    block.pinCount = 0;
    ReadFromFile(blockIndex * m_BlockSize, block.buffer, block.byteCount);
}

// With every block pinned nothing is freed and the cache grows past its maximum.
void FileCacherRead::EvictLeastRecentlyUsed() {
    const size_t oldest = FindLeastRecentlyUsed();
    if (oldest == kNoSlot)
        return;
    ORVEX_FREE(kMemFile, m_Blocks[oldest].buffer);
    m_Blocks[oldest] = m_Blocks.back();
    m_Blocks.pop_back();
}

// Only bytes inside the length taken at opening are read; whatever the file does not give (past
// that length, or after a failed or short read) is zeros, never stale memory.
void FileCacherRead::ReadFromFile(size_t position, uint8_t* destination, size_t length) const {
    const size_t available = position < m_FileLength ? std::min(length, m_FileLength - position) : 0;
    const size_t done = available != 0 && m_File.GetStream() != nullptr
                            ? m_File.ReadAtUnbuffered(static_cast<int64_t>(position), destination, available)
                            : 0;
    if (done < length)
        std::memset(destination + done, 0, length - done);
}

} // namespace Orvex
