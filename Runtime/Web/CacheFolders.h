#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// Where the asset-bundle cache keeps its files: the root "OrvexCache" in the application's Library
// folder, a folder per named cache in it, and "Temp" with one folder per download in progress.

// Empty when the application has no Library folder.
std::string GetCacheRootPath();
// The root joined with the name (the root itself for an empty name); created with its parents when
// asked. Empty when that fails.
std::string GetCacheFolderPath(const std::string& name, bool create);
// A new folder in the root's "Temp", named by a fresh identifier; empty on failure.
std::string GetTempDownloadFolder();
// Removes what abandoned downloads left in "Temp": every folder but those whose "__lock" a running
// download still holds.
void CleanTempFolders();

// Creates the path and its missing parents; false when a file is in the way.
bool CreateDirectoryRecursive(const std::string& path);
// The system rename of a file or folder.
bool MovePath(const std::string& from, const std::string& to);
// The lengths of the files below the folder, hidden ones left out; 0 for anything but a folder.
uint64_t GetFolderSize(const std::string& path);

} // namespace Orvex
