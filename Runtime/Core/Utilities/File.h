// Runtime/Core/Utilities/File.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Orvex {

// Indexes of the C stream modes a file may be opened with: "rb", "wb", "r+b" and "ab".
enum FileMode : int32_t { kFileRead = 0, kFileWrite = 1, kFileReadWrite = 2, kFileAppend = 3 };

enum FileOpenFlags : uint32_t {
    kFileOpenSilently = 0x1,
    // Another process may hold the file for a moment: four more attempts, 0.2 seconds apart.
    kFileOpenRetry = 0x2,
    // Programs the process starts do not inherit the file.
    kFileOpenCloseOnExec = 0x4,
};

// What a retrying open waits between its tries. Tests may put one of their own in its place, so
// that they count the pauses instead of timing them.
using FileRetryPause = void (*)(double seconds);
// A null pause restores the thread's sleep.
void SetFileRetryPause(FileRetryPause pause);

// A file opened through the engine's current directory, read and written at a tracked position so
// that sequential positioned access needs no seek. It belongs to one thread at a time.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool Open(const std::string& path, int32_t mode, uint32_t flags);
    // False when the stream could not be closed cleanly (buffered data may be lost).
    bool Close();

    size_t Read(void* buffer, size_t length);
    size_t ReadAt(int64_t position, void* buffer, size_t length);
    bool Write(const void* data, size_t length);
    bool WriteAt(int64_t position, const void* data, size_t length);
    // Reads straight from the file, past the stream's buffer and leaving the tracked position as it
    // is: one system call per request, for readers that keep a cache of their own. It sees only what
    // has reached the file, so it suits files opened for reading. Short at the end of the file or
    // after a failed read.
    size_t ReadAtUnbuffered(int64_t position, void* buffer, size_t length) const;

    // Takes an exclusive advisory lock (flock) on the open file without waiting; the lock goes with
    // the close. IsFileLocked sees it.
    bool LockExclusive();

    // The length of the open file itself; -1 when nothing is open or it is not a regular file (a
    // directory opens for reading too).
    int64_t GetRegularFileLength() const;

    // -1 while the stream's position is unknown, after a failed seek, read or write.
    int64_t GetPosition() const { return m_Position; }
    FILE* GetStream() const { return m_Stream; }

private:
    bool SeekTo(int64_t position);
    size_t ReadAtCurrentPosition(void* buffer, size_t length);
    bool WriteAtCurrentPosition(const void* data, size_t length);
    void Advance(size_t length);

    int64_t m_Position = 0;
    std::string m_Path;
    FILE* m_Stream = nullptr;
};

} // namespace Orvex
