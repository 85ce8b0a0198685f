/*
 * Builds a cache entry in a locked temporary folder and renames it into place at the end. The
 * constructor makes and locks the folder; the owner then calls MakeRoom, BeginFiles and WritePiece
 * in body order, and Finish adds the "__info" text and moves the folder. m_TempFolder carries the
 * state: it is empty when setup failed or the move succeeded, and otherwise the destructor deletes
 * the folder it names.
 */
#include "Runtime/Web/DiskCacheWriter.h"

#include "Platform/Http/HttpURL.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Web/BundleCache.h"
#include "Runtime/Web/CacheFolders.h"
#include "Runtime/Web/CacheInfoFiles.h"
#include "Runtime/Web/CachingManager.h"

#include <algorithm>

namespace Orvex {
// The name becomes a path in the entry folder and a line of its "__info", so a '/' would lead
// elsewhere and a line break would split it in two.
bool DiskCacheWriter::IsEntryFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name != "__info" && name != "__lock" &&
           name.find_first_of("/\n") == std::string::npos;
}

DiskCacheWriter::DiskCacheWriter(const std::string& cacheURL, int32_t cacheVersion)
    : m_CacheURL(cacheURL), m_CacheVersion(cacheVersion) {
    // The first call clears abandoned folders out of "Temp", so it comes before this writer makes
    // its own.
    GetCachingManager();
    m_TempFolder = GetTempDownloadFolder();
    if (!m_TempFolder.empty() && (!m_LockFile.Open(AppendPathName(m_TempFolder, "__lock"), kFileWrite, 0) ||
                                  !m_LockFile.LockExclusive())) {
        m_LockFile.Close();
        DeletePathRecursively(m_TempFolder);
        m_TempFolder.clear();
    }
}

DiskCacheWriter::~DiskCacheWriter() {
    if (m_TempFolder.empty() || !IsDirectory(m_TempFolder))
        return;
    m_DataFile.Close();
    m_LockFile.Close();
    DeletePathRecursively(m_TempFolder);
}

bool DiskCacheWriter::AddEntry(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                               uint64_t end, uint64_t bodySize) {
    // The files are written strictly one after the other, so they must follow each other.
    const uint64_t previousEnd = files.empty() ? 0 : files.back().end;
    // After a file ending at 100, a start of 100 passes and 99 is refused.
    if (!IsEntryFileName(name) || start < previousEnd || end > bodySize)
        return false;
    files.push_back(WebFileEntry{name, end, nullptr, start});
    return true;
}

const char* DiskCacheWriter::MakeRoom(uint64_t bodySize) {
    if (m_TempFolder.empty())
        return "Couldn't write to cache file!";
    BundleCache& cache = GetCachingManager().GetCurrentCache();
    // Signed, as the use can exceed the limit: 100 allowed and 120 used give -20, and even an
    // empty body then asks FreeSpace.
    const int64_t room = int64_t(cache.GetMaximumBytes()) - int64_t(cache.GetUsedBytes());
    if (int64_t(bodySize) > room && !cache.FreeSpace(bodySize))
        return "Not enough space in cache to write file.";
    return nullptr;
}

const char* DiskCacheWriter::BeginFiles(const std::vector<WebFileEntry>& files) {
    m_Files = files;
    const char nothing = 0;
    for (const WebFileEntry& file : m_Files) {
        if (file.start == file.end && !WriteBytesToFile(&nothing, 0, AppendPathName(m_TempFolder, file.name)))
            return "Couldn't write to cache file!";
    }
    return nullptr;
}

const char* DiskCacheWriter::WritePiece(uint64_t position, const uint8_t* bytes, size_t length) {
    const uint64_t pieceEnd = position + length;
    for (size_t i = 0; i < m_Files.size(); ++i) {
        const WebFileEntry& file = m_Files[i];
        // Ranges are half-open: for the piece [100, 300), files [50, 100) and [300, 400) are
        // skipped, while [250, 400) gets its first 50 bytes.
        if (file.end <= position || file.start >= pieceEnd)
            continue;
        if (const char* error = WriteToFile(i, position, bytes, length))
            return error;
    }
    return nullptr;
}

const char* DiskCacheWriter::WriteToFile(size_t index, uint64_t position, const uint8_t* bytes,
                                         size_t length) {
    const WebFileEntry& file = m_Files[index];
    if (m_CurrentFile != index) {
        m_DataFile.Close();
        // Cleared before opening, so a failed open leaves no index that claims an open file.
        m_CurrentFile = kNoFile;
        if (!m_DataFile.Open(AppendPathName(m_TempFolder, file.name), kFileWrite, kFileOpenSilently))
            return "Couldn't write to cache file!";
        m_CurrentFile = index;
    }
    // For the file [250, 400), the piece of 200 bytes at 100 gives fileOffset 0, pieceOffset 150
    // and overlap 50; the next 200 at 300 give 50, 0 and 100. The file is then full at 150 bytes
    // and gets closed.
    const uint64_t fileOffset = position > file.start ? position - file.start : 0;
    const uint64_t pieceOffset = file.start > position ? file.start - position : 0;
    const uint64_t overlap = std::min<uint64_t>(length - pieceOffset, file.end - file.start - fileOffset);
    if (!m_DataFile.WriteAt(int64_t(fileOffset), bytes + pieceOffset, static_cast<size_t>(overlap)))
        return "Couldn't write to cache file!";
    m_BytesWritten += overlap;
    if (fileOffset + overlap == file.end - file.start) {
        m_DataFile.Close();
        m_CurrentFile = kNoFile;
    }
    return nullptr;
}

std::string DiskCacheWriter::GetEntryFolder() const {
    const std::string name = BundleCache::GetFolderName(m_CacheURL, m_CacheVersion);
    // An empty name would make the cache folder itself the entry folder.
    return name.empty() ? std::string() : GetCachingManager().GetCurrentCache().GetEntryPath(name, false);
}

const char* DiskCacheWriter::Finish() {
    BundleCache& cache = GetCachingManager().GetCurrentCache();
    // The empty name stands for the cache folder itself, which must exist before an entry can be
    // renamed into it.
    cache.GetEntryPath(std::string(), true);
    std::vector<std::string> names;
    for (const WebFileEntry& file : m_Files)
        names.push_back(file.name);
    // Written before the move, so the entry does not stand in place without its file list.
    const uint32_t infoBytes = WriteEntryInfoNow(m_TempFolder, names);
    if (infoBytes == 0)
        return "Couldn't write cache header file.";
    m_BytesWritten += infoBytes;

    const std::string entryFolder = GetEntryFolder();
    if (entryFolder.empty())
        return "Couldn't move cache data into place.";
    // A rename cannot replace a folder that has files in it, so the older copy goes first.
    if (IsDirectory(entryFolder) && !DeletePathRecursively(entryFolder))
        return "Couldn't remove existing cached file.";
    m_DataFile.Close();
    // The lock is released and its file removed so that the finished entry does not carry it
    // along.
    m_LockFile.Close();
    DeletePathRecursively(AppendPathName(m_TempFolder, "__lock"));
    if (!MovePath(m_TempFolder, entryFolder))
        return "Couldn't move cache data into place.";
    m_TempFolder.clear();

    for (const std::string& name : names)
        ExcludeFileFromBackup(AppendPathName(entryFolder, name).c_str());
    PrintfLogFile("%s cached to %s\n", HttpURL::ForDisplay(m_CacheURL).c_str(), entryFolder.c_str());
    cache.AddEntryFromFolder(entryFolder, m_BytesWritten);
    return nullptr;
}

// Leaves the temporary folder to the destructor; an empty entry folder name means there is nothing
// to remove.
const char* DiskCacheWriter::Abort() {
    const std::string entryFolder = GetEntryFolder();
    if (!entryFolder.empty() && IsDirectory(entryFolder) && !DeletePathRecursively(entryFolder))
        return "Couldn't remove existing cached file.";
    return nullptr;
}

} // namespace Orvex
