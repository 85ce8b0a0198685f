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
    for (auto& [index, block] : m_Blocks)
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
    const size_t bytes = GetBytesInBlock(blockIndex);
    auto found = m_Blocks.find(blockIndex);
    CacheBlock* block = nullptr;
    if (found != m_Blocks.end())
        block = &found->second;
    else if (bytes != 0)
        block = LoadBlock(blockIndex);
    if (block == nullptr) {
        *begin = *end = nullptr;
        return;
    }
    block->useStamp = ++m_UseCounter;
    ++block->pinCount;
    *begin = block->buffer;
    *end = block->buffer + bytes;
}

void FileCacherRead::UnlockBlock(size_t blockIndex) {
    auto found = m_Blocks.find(blockIndex);
    if (found == m_Blocks.end())
        return;
    if (--found->second.pinCount == 0 && m_Blocks.size() > m_MaxCachedBlocks)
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

FileCacherRead::CacheBlock* FileCacherRead::LoadBlock(size_t blockIndex) {
    if (m_Blocks.size() >= m_MaxCachedBlocks)
        EvictLeastRecentlyUsed();
    uint8_t* buffer = static_cast<uint8_t*>(ORVEX_MALLOC(kMemFile, m_BlockSize));
    if (buffer == nullptr)
        return nullptr;
    ReadFromFile(blockIndex * m_BlockSize, buffer, GetBytesInBlock(blockIndex));
    return &m_Blocks.emplace(blockIndex, CacheBlock{buffer, 0, 0}).first->second;
}

// With every block pinned nothing is freed and the cache grows past its maximum.
void FileCacherRead::EvictLeastRecentlyUsed() {
    auto oldest = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it) {
        if (it->second.pinCount == 0 &&
            (oldest == m_Blocks.end() || it->second.useStamp < oldest->second.useStamp))
            oldest = it;
    }
    if (oldest == m_Blocks.end())
        return;
    ORVEX_FREE(kMemFile, oldest->second.buffer);
    m_Blocks.erase(oldest);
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
