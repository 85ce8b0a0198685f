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

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maxCachedRuns)
    : m_BlockSize(blockSize), m_RunSize(blockSize * kReadAheadBlocks), m_MaxCachedRuns(maxCachedRuns),
      m_Name(PathToAbsolutePath(path)) {
    Open();
}

FileCacherRead::~FileCacherRead() {
    for (CachedRun& run : m_Runs)
        ORVEX_FREE(kMemFile, run.buffer);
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

// The block's bytes inside its run; the whole run becomes the window.
void FileCacherRead::LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) {
    *begin = *end = nullptr;
    const size_t bytes = GetBytesInBlock(blockIndex);
    if (bytes == 0)
        return;
    const size_t runIndex = blockIndex / kReadAheadBlocks;
    size_t slot = FindRun(runIndex);
    if (slot == kNoSlot)
        slot = LoadRun(runIndex);
    if (slot == kNoSlot)
        return;
    CachedRun& run = m_Runs[slot];
    m_LastSlot = slot;
    run.useStamp = ++m_UseCounter;
    ++run.pinCount;
    *begin = run.buffer + blockIndex % kReadAheadBlocks * m_BlockSize;
    *end = *begin + bytes;
    SetWindow(runIndex * m_RunSize, run.buffer, run.byteCount);
}

// A block past the end was never locked, though its run may hold the file's last blocks.
void FileCacherRead::UnlockBlock(size_t blockIndex) {
    const size_t slot = GetBytesInBlock(blockIndex) != 0 ? FindRun(blockIndex / kReadAheadBlocks) : kNoSlot;
    if (slot == kNoSlot)
        return;
    if (--m_Runs[slot].pinCount == 0 && m_Runs.size() > m_MaxCachedRuns)
        EvictLeastRecentlyUsed();
}

bool FileCacherRead::IsBlockCached(size_t blockIndex) const {
    return GetBytesInBlock(blockIndex) != 0 && FindRun(blockIndex / kReadAheadBlocks) != kNoSlot;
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
size_t FileCacherRead::FindRun(size_t runIndex) const {
    if (m_LastSlot < m_Runs.size() && m_Runs[m_LastSlot].runIndex == runIndex)
        return m_LastSlot;
    for (size_t slot = 0; slot < m_Runs.size(); ++slot) {
        if (m_Runs[slot].runIndex == runIndex)
            return slot;
    }
    return kNoSlot;
}

// A full cache hands the least recently used unpinned run over to the new index, so that reading
// through a file costs no allocation per run; with every run pinned a new one is added.
size_t FileCacherRead::LoadRun(size_t runIndex) {
    if (m_Runs.size() >= m_MaxCachedRuns) {
        const size_t oldest = FindLeastRecentlyUsed();
        if (oldest != kNoSlot) {
            FillRun(m_Runs[oldest], runIndex);
            return oldest;
        }
    }
    uint8_t* buffer = static_cast<uint8_t*>(ORVEX_MALLOC(kMemFile, m_RunSize));
    if (buffer == nullptr)
        return kNoSlot;
    m_Runs.push_back(CachedRun{buffer, 0, 0, 0, 0});
    FillRun(m_Runs.back(), runIndex);
    return m_Runs.size() - 1;
}

size_t FileCacherRead::FindLeastRecentlyUsed() const {
    size_t oldest = kNoSlot;
    for (size_t slot = 0; slot < m_Runs.size(); ++slot) {
        if (m_Runs[slot].pinCount == 0 &&
            (oldest == kNoSlot || m_Runs[slot].useStamp < m_Runs[oldest].useStamp))
            oldest = slot;
    }
    return oldest;
}

// Only called for a run that holds at least one block of the file, so the start is inside it.
void FileCacherRead::FillRun(CachedRun& run, size_t runIndex) {
    if (IsWindowIn(run.buffer))
        ClearWindow();
    const size_t start = runIndex * m_RunSize;
    run.runIndex = runIndex;
    run.byteCount = std::min(m_RunSize, m_FileLength - start);
    run.pinCount = 0;
    ReadFromFile(start, run.buffer, run.byteCount);
}

// With every run pinned nothing is freed and the cache grows past its maximum.
void FileCacherRead::EvictLeastRecentlyUsed() {
    const size_t oldest = FindLeastRecentlyUsed();
    if (oldest == kNoSlot)
        return;
    if (IsWindowIn(m_Runs[oldest].buffer))
        ClearWindow();
    ORVEX_FREE(kMemFile, m_Runs[oldest].buffer);
    m_Runs[oldest] = m_Runs.back();
    m_Runs.pop_back();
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
