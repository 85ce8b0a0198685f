// Platform/CrashReporter/CrashRecordWriter.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// Protocol-buffers fields written from inside a signal handler: numbers are formatted into a fixed
// buffer of the writer's own and go out with write() alone, so nothing allocates or locks. Made
// without a file it only counts, which is how a length-delimited field learns its length before
// its bytes are written.
class CrashRecordWriter {
public:
    enum WireType : uint32_t { kVarint = 0, kLengthDelimited = 2 };

    // Measuring mode.
    CrashRecordWriter() = default;
    explicit CrashRecordWriter(int fileDescriptor) : m_File(fileDescriptor) {}
    CrashRecordWriter(const CrashRecordWriter&) = delete;
    CrashRecordWriter& operator=(const CrashRecordWriter&) = delete;

    // Groups of 7 bits, least significant first, the high bit set on all but the last byte.
    void WriteVarint(uint64_t value);
    void WriteKey(uint32_t field, WireType type);
    void WriteVarintField(uint32_t field, uint64_t value);
    // Key, length and the bytes.
    void WriteBytesField(uint32_t field, const void* bytes, size_t length);
    void WriteBytes(const void* bytes, size_t length);
    // Appends to an existing file: write-only, never creating it. False when it cannot be opened.
    bool OpenAppending(const char* path);
    // Sends what is buffered; false once any write to the file has failed.
    bool Flush();
    // Flushes, syncs the file to storage and closes it.
    void Close();

    size_t GetByteCount() const { return m_ByteCount; }

    // One line to standard error with a plain write: the system log formats and locks, which a
    // crash handler may not.
    static void WriteToStandardError(const char* line);

private:
    void Put(uint8_t byte);

    static constexpr size_t kBufferSize = 256;
    int m_File = -1;
    bool m_Failed = false;
    size_t m_ByteCount = 0;
    size_t m_Buffered = 0;
    uint8_t m_Buffer[kBufferSize];
};

} // namespace Orvex
