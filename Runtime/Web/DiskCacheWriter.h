#pragma once
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Web/WebFileEntry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// Writes a container's files, one after the other, into a fresh temporary folder of the disk
// cache whose "__lock" it holds, and at the end moves the folder into place as the cache entry of
// the URL and version. The disk-cached file streams drive it; its failures are their error texts.
class DiskCacheWriter {
public:
    DiskCacheWriter(const std::string& cacheURL, int32_t cacheVersion);
    DiskCacheWriter(const DiskCacheWriter&) = delete;
    DiskCacheWriter& operator=(const DiskCacheWriter&) = delete;
    // Deletes the temporary folder unless it was moved into place.
    ~DiskCacheWriter();

    // Whether a name can be a file of an entry folder: not empty, no separator or line break, and
    // none of the folder's own names.
    static bool IsEntryFileName(const std::string& name);
    // Appends a directory entry; false when its name cannot be a file of the entry folder, or the
    // entry is out of data order, overlaps the one before or ends past the body.
    static bool AddEntry(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                         uint64_t end, uint64_t bodySize);

    // Each answers null, or the failure's text.
    // Asks the cache for room for the body.
    const char* MakeRoom(uint64_t bodySize);
    // Takes the directory; empty files are made at once, as no body bytes will open them.
    const char* BeginFiles(const std::vector<WebFileEntry>& files);
    // The body bytes [position, position + length) go to the files they belong to.
    const char* WritePiece(uint64_t position, const uint8_t* bytes, size_t length);
    const char* Finish();
    // Removes an older cached copy of the same URL and version.
    const char* Abort();

private:
    std::string GetEntryFolder() const;
    const char* WriteToFile(size_t index, uint64_t position, const uint8_t* bytes, size_t length);

    File m_DataFile;
    File m_LockFile;
    // Index of the entry whose file is open; kNoFile when none.
    static constexpr size_t kNoFile = ~size_t(0);
    size_t m_CurrentFile = kNoFile;
    std::string m_TempFolder;
    std::string m_CacheURL;
    int32_t m_CacheVersion;
    uint64_t m_BytesWritten = 0;
    std::vector<WebFileEntry> m_Files;
};

} // namespace Orvex
