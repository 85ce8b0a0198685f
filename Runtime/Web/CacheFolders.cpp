/*
 * Builds the cache's folder paths and does the file system work on them. An empty string means
 * failure and travels along: GetCacheFolderPath hands on an empty root, GetTempDownloadFolder
 * hands on its result, and CleanTempFolders stops on it. Nothing is kept between calls, so the
 * file system holds the state.
 */
#include "Runtime/Web/CacheFolders.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/UUID.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <set>
#include <vector>

namespace Orvex {

std::string GetCacheRootPath() {
    const std::string library = GetLibraryFolder();
    return library.empty() ? std::string() : AppendPathName(library, "OrvexCache");
}

std::string GetCacheFolderPath(const std::string& name, bool create) {
    const std::string root = GetCacheRootPath();
    if (root.empty())
        return std::string();
    const std::string path = AppendPathName(root, name);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

std::string GetTempDownloadFolder() {
    uint8_t identifier[kUUIDByteCount];
    CreateUUID(identifier);
    return GetCacheFolderPath(AppendPathName("Temp", UUIDToString(identifier)), true);
}

void CleanTempFolders() {
    const std::string temp = GetCacheFolderPath("Temp", false);
    if (temp.empty())
        return;
    std::set<std::string> entries;
    CollectDirectoryEntries(temp, entries);
    for (const std::string& entry : entries) {
        // A folder stays when both tests hold; one without a "__lock" file counts as abandoned.
        const bool downloading = IsRegularFile(AppendPathName(entry, "__lock")) && IsFileLocked(entry);
        if (!downloading)
            DeletePathRecursively(entry);
    }
}

// Works from the end of the path towards its start: for "/a/b/c" with "/a" present, it recurses
// once for "/a/b", then makes "c". A name without a slash is not created, just tested.
bool CreateDirectoryRecursive(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return IsDirectory(path);
    const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (!IsDirectory(parent) && !CreateDirectoryRecursive(parent))
        return false;
    if (IsDirectory(path))
        return true;
    return !IsRegularFile(path) && CreateDirectoryIfMissing(path);
}

bool MovePath(const std::string& from, const std::string& to) {
    return RenamePath(from, to);
}

uint64_t GetFolderSize(const std::string& path) {
    std::vector<DirectoryEntry> entries;
    if (!ListDirectory(path, entries))
        return 0;
    uint64_t size = 0;
    for (const DirectoryEntry& entry : entries) {
        // Also passes over "." and "..", which would make the recursion endless if the listing
        // holds them.
        if (entry.name.empty() || entry.name[0] == '.')
            continue;
        if (entry.kind == DirectoryEntry::kRegularFile)
            size += static_cast<uint64_t>(entry.size);
        else if (entry.kind == DirectoryEntry::kDirectory)
            size += GetFolderSize(AppendPathName(path, entry.name));
    }
    return size;
}

} // namespace Orvex
