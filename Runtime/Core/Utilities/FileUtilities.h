// Runtime/Core/Utilities/FileUtilities.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// Whole-file reading and writing, path types, directory listing, creation and deletion, and the
// engine's current directory that relative paths are resolved against. Nothing here runs a shell;
// a path holding a NUL byte is refused rather than cut short into another path.

// Engine start-up stores the data folder here; runtime clean-up empties it. It is set before other
// threads use paths, so it is read without a lock.
void SetCurrentDirectory(const std::string& path);
void ClearCurrentDirectory();
std::string GetCurrentDirectory();
// Unchanged when it begins with "/"; otherwise joined to the current directory.
std::string PathToAbsolutePath(const std::string& path);

// mode is a FileMode index; any other value opens nothing. A close-on-exec stream is not inherited by
// programs the process starts.
FILE* OpenFileWithMode(const std::string& path, int32_t mode, bool closeOnExec = false);
// 0 when the path is not a readable regular file; lengths beyond 32 bits saturate.
int32_t GetFileLength(const std::string& path);
bool ReadFileToString(std::string& out, const std::string& path);
// Reads the first length bytes of the file into the buffer; false, reading nothing, when the file
// is shorter or is not a readable regular file.
bool ReadFromFile(const std::string& path, void* buffer, size_t length);
// Creates or truncates the file; true only when every byte reached it.
bool WriteBytesToFile(const void* data, size_t length, const std::string& path);
// A file only its owner may use, written to a temporary file of its own beside it, synced and
// renamed into place: readers, in this process or another, see the old bytes or the new ones whole,
// and a failed write leaves the old ones.
bool WritePrivateFileAtomically(const void* data, size_t length, const std::string& path);

bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
// Parent folders are not created.
bool CreateDirectoryIfMissing(const std::string& path);
// Adds the directory joined with each entry name, leaving out hidden names, "cvs", backups ending
// in "~" and ".tmp" files. Sub-directories are listed, not entered.
bool CollectDirectoryEntries(const std::string& directory, std::set<std::string>& entries);
// One entry of a directory as it is itself: a link is reported as a link, never as its target.
struct DirectoryEntry {
    enum Kind : int32_t { kRegularFile, kDirectory, kOther };
    std::string name;
    Kind kind = kOther;
    // The length of a regular file; 0 for any other kind.
    int64_t size = 0;
};
// Every entry but "." and "..", hidden names included, in directory order. False, listing nothing,
// when the path is not a directory or is a link to one; false too when reading stops part-way, with
// the entries read until then. An entry gone before it could be examined is left out.
bool ListDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries);
// Symbolic links are removed themselves, never followed, so nothing outside the tree is touched.
bool DeletePathRecursively(const std::string& path);
// The system rename; the paths are not resolved.
bool RenamePath(const std::string& oldPath, const std::string& newPath);
// Whether someone else holds a lock on the file, or on any listed file below the directory, so that
// it cannot be locked exclusively. Links are not followed. Never waits.
bool IsFileLocked(const std::string& path);

} // namespace Orvex
