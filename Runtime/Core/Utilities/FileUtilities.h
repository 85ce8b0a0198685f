// Runtime/Core/Utilities/FileUtilities.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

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

// mode is a FileMode index; any other value opens nothing.
FILE* OpenFileWithMode(const std::string& path, int32_t mode);
// 0 when the path is not a readable regular file; lengths beyond 32 bits saturate.
int32_t GetFileLength(const std::string& path);
bool ReadFileToString(std::string& out, const std::string& path);
// Reads the first length bytes of the file into the buffer; false, reading nothing, when the file
// is shorter or is not a readable regular file.
bool ReadFromFile(const std::string& path, void* buffer, size_t length);
// Creates or truncates the file; true only when every byte reached it.
bool WriteBytesToFile(const void* data, size_t length, const std::string& path);

bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
// Parent folders are not created.
bool CreateDirectoryIfMissing(const std::string& path);
// Adds the directory joined with each entry name, leaving out hidden names, "cvs", backups ending
// in "~" and ".tmp" files. Sub-directories are listed, not entered.
bool CollectDirectoryEntries(const std::string& directory, std::set<std::string>& entries);
// Symbolic links are removed themselves, never followed, so nothing outside the tree is touched.
bool DeletePathRecursively(const std::string& path);
// The system rename; the paths are not resolved.
bool RenamePath(const std::string& oldPath, const std::string& newPath);
// Whether someone else holds a lock on the file, or on any listed file below the directory, so that
// it cannot be locked exclusively. Links are not followed. Never waits.
bool IsFileLocked(const std::string& path);

} // namespace Orvex
