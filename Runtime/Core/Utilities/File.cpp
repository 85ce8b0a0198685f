/*
 * Wraps a C stream together with a tracked offset, so that positioned reads and writes seek only
 * when the offset differs or is unknown. The buffered calls check that a stream is open and then
 * share two helpers, which advance the offset or set it to -1 on failure. Open first closes
 * whatever was open, and the destructor closes too, so an object owns at most one stream. The
 * unbuffered read goes to the descriptor and leaves the offset alone.
 */
#include "Runtime/Core/Utilities/File.h"

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Orvex {

namespace {

constexpr int kOpenRetryCount = 4;
constexpr double kOpenRetryDelaySeconds = 0.2;

// Positions are int64_t and are cast to off_t, so a narrower type would cut the offsets of large
// files.
static_assert(sizeof(off_t) == sizeof(int64_t), "file offsets must be 64-bit");

std::atomic<FileRetryPause> g_RetryPause{nullptr};

void PauseBeforeRetry() {
    // The pointer is loaded once into a local, so the test and the call see the same function even
    // if another thread replaces it in between.
    if (FileRetryPause pause = g_RetryPause.load(std::memory_order_acquire))
        pause(kOpenRetryDelaySeconds);
    else
        Thread::Sleep(kOpenRetryDelaySeconds);
}

void ReportFileError(int32_t line, const std::string& message) {
    ReportError(line, message.c_str());
}

} // namespace

void SetFileRetryPause(FileRetryPause pause) {
    g_RetryPause.store(pause, std::memory_order_release);
}

File::~File() {
    Close();
}

bool File::Open(const std::string& path, int32_t mode, uint32_t flags) {
    Close();
    m_Path = path;
    m_Position = 0;
    const bool closeOnExec = (flags & kFileOpenCloseOnExec) != 0;
    m_Stream = OpenFileWithMode(path, mode, closeOnExec);
    // retries counts the attempts after the first. With the retry flag, 0 to 3 each pause and try
    // again and 4 gives up: five attempts and four pauses, 0.8 seconds of waiting in all.
    for (int retries = 0; m_Stream == nullptr; ++retries) {
        if ((flags & kFileOpenRetry) == 0 || retries >= kOpenRetryCount) {
            if ((flags & kFileOpenSilently) == 0)
                ReportFileError(294, "Failed to open file at path: " + path);
            return false;
        }
        PauseBeforeRetry();
        m_Stream = OpenFileWithMode(path, mode, closeOnExec);
    }
    // Appended data goes to the end of the file, so the offset starts at its length and not at 0.
    // If the seek or ftello fails, it starts as unknown.
    if (mode == kFileAppend)
        m_Position = fseeko(m_Stream, 0, SEEK_END) == 0 ? ftello(m_Stream) : -1;
    return true;
}

bool File::LockExclusive() {
    // False both when nothing is open and when the lock is held through another open of the file.
    return m_Stream != nullptr && flock(fileno(m_Stream), LOCK_EX | LOCK_NB) == 0;
}

bool File::Close() {
    bool closed = true;
    if (m_Stream != nullptr) {
        if (fclose(m_Stream) != 0) {
            ReportFileError(313, "Closing file " + m_Path);
            closed = false;
        }
        // fclose gives up the stream even when it fails, so the pointer is dropped in both cases;
        // using or closing it again would be undefined.
        m_Stream = nullptr;
    }
    m_Path.clear();
    return closed;
}

size_t File::Read(void* buffer, size_t length) {
    if (m_Stream == nullptr) {
        ReportFileError(349, "Reading failed because the file was not opened");
        return 0;
    }
    return ReadAtCurrentPosition(buffer, length);
}

size_t File::ReadAt(int64_t position, void* buffer, size_t length) {
    if (m_Stream == nullptr) {
        ReportFileError(391, "Reading failed because the file was not opened");
        return 0;
    }
    if (!SeekTo(position))
        return 0;
    return ReadAtCurrentPosition(buffer, length);
}

size_t File::ReadAtUnbuffered(int64_t position, void* buffer, size_t length) const {
    if (m_Stream == nullptr) {
        ReportFileError(391, "Reading failed because the file was not opened");
        return 0;
    }
    if (position < 0)
        return 0;
    const int descriptor = fileno(m_Stream);
    size_t done = 0;
    while (done < length) {
        // pread may deliver less than asked, so the loop continues behind what has arrived: with
        // 1000 of 4096 bytes read, it asks for 3096 at position + 1000. It does not move the
        // descriptor's offset, on which the stream depends.
        const ssize_t got = pread(descriptor, static_cast<char*>(buffer) + done, length - done,
                                  static_cast<off_t>(position) + static_cast<off_t>(done));
        // A signal arrived before any data was read, so the same request is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

int64_t File::GetRegularFileLength() const {
    struct stat status;
    if (m_Stream == nullptr || fstat(fileno(m_Stream), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

bool File::Write(const void* data, size_t length) {
    if (m_Stream == nullptr) {
        ReportFileError(423, "Writing failed because the file was not opened");
        return false;
    }
    return WriteAtCurrentPosition(data, length);
}

bool File::WriteAt(int64_t position, const void* data, size_t length) {
    if (m_Stream == nullptr) {
        ReportFileError(465, "Writing failed because the file was not opened");
        return false;
    }
    return SeekTo(position) && WriteAtCurrentPosition(data, length);
}

// The seek is skipped when the stream is already there, so that sequential positioned reads keep
// the stream's buffer.
bool File::SeekTo(int64_t position) {
    if (position >= 0 && position == m_Position)
        return true;
    if (position < 0 || fseeko(m_Stream, static_cast<off_t>(position), SEEK_SET) != 0) {
        // With the offset unknown, the next positioned call has to seek and cannot match a stale
        // value.
        m_Position = -1;
        return false;
    }
    m_Position = position;
    return true;
}

// A short read is the end of the file unless the stream reports an error. The error flag is cleared
// first so that an earlier failure does not turn a later end of file into an error.
size_t File::ReadAtCurrentPosition(void* buffer, size_t length) {
    clearerr(m_Stream);
    const size_t count = fread(buffer, 1, length, m_Stream);
    if (count != length && ferror(m_Stream)) {
        // Bytes that arrived before the error are not counted; the caller gets 0, the same as at
        // the end of the file.
        m_Position = -1;
        return 0;
    }
    Advance(count);
    return count;
}

// After a short write the stream may have moved by any part of the data.
bool File::WriteAtCurrentPosition(const void* data, size_t length) {
    if (length == 0)
        return true;
    // Success means that the stream took the bytes. They may still be in its buffer, so a disk
    // error can first show in a later write or in Close.
    if (fwrite(data, 1, length, m_Stream) != length) {
        m_Position = -1;
        return false;
    }
    Advance(length);
    return true;
}

// An unknown position stays unknown until a positioned call seeks, rather than counting on from -1.
void File::Advance(size_t length) {
    if (m_Position >= 0)
        m_Position += static_cast<int64_t>(length);
}

} // namespace Orvex
