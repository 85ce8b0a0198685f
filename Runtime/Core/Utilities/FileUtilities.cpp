#include "Runtime/Core/Utilities/FileUtilities.h"

#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace Orvex {

namespace {

constexpr const char* kModeTexts[] = {"rb", "wb", "r+b", "ab"};
constexpr int32_t kModeCount = static_cast<int32_t>(sizeof(kModeTexts) / sizeof(kModeTexts[0]));

// Never destroyed: the runtime's clean-up at process exit still clears it after static
// destructors have run.
std::string& CurrentDirectory() {
    static std::string* directory = new std::string;
    return *directory;
}

// The system reads a path only up to its first NUL, which would name some other file.
bool IsWholePath(const std::string& path) {
    return path.find('\0') == std::string::npos;
}

bool ResolvePath(const std::string& path, std::string& resolved) {
    if (!IsWholePath(path))
        return false;
    resolved = PathToAbsolutePath(path);
    return true;
}

bool ReadStatus(const std::string& path, bool followLinks, struct stat& status) {
    std::string resolved;
    if (!ResolvePath(path, resolved))
        return false;
    return (followLinks ? stat(resolved.c_str(), &status) : lstat(resolved.c_str(), &status)) == 0;
}

// The rename is in the folder's entries, which reach the disk only when the folder itself is
// synced; without it a crash can bring back the old file or none.
bool SyncFolderOf(const std::string& resolved) {
    const size_t slash = resolved.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : resolved.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder its owner may write but not read cannot be synced; the file is in place all the same.
    if (fd < 0)
        return true;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A directory opens for reading too, but has no length to read.
int64_t GetRegularFileLength(FILE* stream) {
    struct stat status;
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

// Entry names other than "." and "..", in directory order.
bool ReadEntryNames(DIR* directory, std::vector<std::string>& names) {
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(directory);
        if (entry == nullptr)
            return errno == 0;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
}

bool IsListedEntryName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '~' || StrICmp(name.c_str(), "cvs") == 0)
        return false;
    return name.size() < 4 || StrICmp(name.c_str() + name.size() - 4, ".tmp") != 0;
}

// Works relative to open directories and never follows a link, so that a link, or a folder swapped
// for one while the tree is being deleted, cannot lead outside it. The names of a directory are read
// before any is deleted, since deleting while reading may skip entries.
bool DeleteEntryAt(int parent, const char* name) {
    struct stat status;
    if (fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return unlinkat(parent, name, 0) == 0;

    const int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    DIR* directory = fdopendir(descriptor);
    if (directory == nullptr) {
        close(descriptor);
        return false;
    }
    std::vector<std::string> names;
    bool deleted = ReadEntryNames(directory, names);
    for (size_t i = 0; deleted && i < names.size(); ++i)
        deleted = DeleteEntryAt(dirfd(directory), names[i].c_str());
    closedir(directory);
    return deleted && unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

bool IsRegularFileLocked(const std::string& path) {
    File file;
    if (!file.Open(path, kFileRead, 0))
        return true;
    const int descriptor = fileno(file.GetStream());
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        flock(descriptor, LOCK_UN);
    file.Close();
    return locked;
}

} // namespace

void SetCurrentDirectory(const std::string& path) {
    CurrentDirectory() = path;
}

void ClearCurrentDirectory() {
    CurrentDirectory().clear();
}

std::string GetCurrentDirectory() {
    return CurrentDirectory();
}

std::string PathToAbsolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return path;
    return AppendPathName(CurrentDirectory(), path);
}

FILE* OpenFileWithMode(const std::string& path, int32_t mode, bool closeOnExec) {
    std::string resolved;
    if (mode < 0 || mode >= kModeCount || !ResolvePath(path, resolved))
        return nullptr;
    // "e" opens the descriptor with O_CLOEXEC, so no other thread's spawn sees it in between.
    return fopen(resolved.c_str(), closeOnExec ? (std::string(kModeTexts[mode]) + "e").c_str() : kModeTexts[mode]);
}

int32_t GetFileLength(const std::string& path) {
    FILE* stream = OpenFileWithMode(path, kFileRead);
    if (stream == nullptr)
        return 0;
    const int64_t length = GetRegularFileLength(stream);
    fclose(stream);
    if (length < 0)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(length, std::numeric_limits<int32_t>::max()));
}

bool ReadFileToString(std::string& out, const std::string& path) {
    FILE* stream = OpenFileWithMode(path, kFileRead);
    if (stream == nullptr)
        return false;
    const int64_t length = GetRegularFileLength(stream);
    if (length < 0) {
        fclose(stream);
        return false;
    }
    out.resize(static_cast<size_t>(length));
    const bool complete = fread(out.data(), 1, out.size(), stream) == out.size();
    fclose(stream);
    if (!complete)
        out.clear();
    return complete;
}

bool ReadFromFile(const std::string& path, void* buffer, size_t length) {
    FILE* stream = OpenFileWithMode(path, kFileRead);
    if (stream == nullptr)
        return false;
    const int64_t fileLength = GetRegularFileLength(stream);
    const bool read = fileLength >= 0 && static_cast<uint64_t>(fileLength) >= length &&
                      fread(buffer, 1, length, stream) == length;
    fclose(stream);
    return read;
}

// Data still buffered is written by the close, so a failed close is a failed write.
bool WriteBytesToFile(const void* data, size_t length, const std::string& path) {
    File file;
    if (!file.Open(path, kFileWrite, 0))
        return false;
    const bool written = file.Write(data, length);
    const bool closed = file.Close();
    return written && closed;
}

bool WritePrivateFileAtomically(const void* data, size_t length, const std::string& path) {
    std::string resolved;
    if (!ResolvePath(path, resolved))
        return false;
    // mkstemp makes the file 0600 under a name no other writer picks.
    std::string temporary = resolved + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < length) {
        const ssize_t step = ::write(fd, bytes + written, length - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        written += static_cast<size_t>(step);
    }
    const bool synced = written == length && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || ::rename(temporary.c_str(), resolved.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(resolved);
}

bool IsRegularFile(const std::string& path) {
    struct stat status;
    return ReadStatus(path, true, status) && S_ISREG(status.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return ReadStatus(path, true, status) && S_ISDIR(status.st_mode);
}

bool CreateDirectoryIfMissing(const std::string& path) {
    struct stat status;
    if (ReadStatus(path, true, status))
        return S_ISDIR(status.st_mode);
    std::string resolved;
    if (!ResolvePath(path, resolved))
        return false;
    // Another thread or process may create it first.
    return mkdir(resolved.c_str(), 0755) == 0 || (errno == EEXIST && IsDirectory(path));
}

bool CollectDirectoryEntries(const std::string& directory, std::set<std::string>& entries) {
    std::string resolved;
    if (!ResolvePath(directory, resolved))
        return false;
    DIR* stream = opendir(resolved.c_str());
    if (stream == nullptr)
        return false;
    std::vector<std::string> names;
    const bool listed = ReadEntryNames(stream, names);
    closedir(stream);
    for (const std::string& name : names) {
        if (IsListedEntryName(name))
            entries.insert(AppendPathName(directory, name));
    }
    return listed;
}

// The directory is opened without following a link and its entries are examined relative to it, so
// what is listed is what lies in that very directory.
bool ListDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) {
    std::string resolved;
    if (!ResolvePath(directory, resolved))
        return false;
    while (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    const int descriptor = open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    DIR* stream = fdopendir(descriptor);
    if (stream == nullptr) {
        close(descriptor);
        return false;
    }
    std::vector<std::string> names;
    const bool listed = ReadEntryNames(stream, names);
    for (std::string& name : names) {
        struct stat status;
        if (fstatat(dirfd(stream), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        DirectoryEntry entry;
        entry.name = std::move(name);
        if (S_ISREG(status.st_mode)) {
            entry.kind = DirectoryEntry::kRegularFile;
            entry.size = status.st_size;
        } else if (S_ISDIR(status.st_mode)) {
            entry.kind = DirectoryEntry::kDirectory;
        }
        entries.push_back(std::move(entry));
    }
    closedir(stream);
    return listed;
}

bool DeletePathRecursively(const std::string& path) {
    std::string resolved;
    if (!ResolvePath(path, resolved))
        return false;
    // A trailing "/" makes the system follow a link that the path names.
    while (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return DeleteEntryAt(AT_FDCWD, resolved.c_str());
}

bool RenamePath(const std::string& oldPath, const std::string& newPath) {
    return IsWholePath(oldPath) && IsWholePath(newPath) && rename(oldPath.c_str(), newPath.c_str()) == 0;
}

bool IsFileLocked(const std::string& path) {
    struct stat status;
    if (!ReadStatus(path, false, status))
        return false;
    if (S_ISREG(status.st_mode))
        return IsRegularFileLocked(path);
    if (!S_ISDIR(status.st_mode))
        return false;
    std::set<std::string> entries;
    CollectDirectoryEntries(path, entries);
    for (const std::string& entry : entries) {
        if (IsFileLocked(entry))
            return true;
    }
    return false;
}

} // namespace Orvex
