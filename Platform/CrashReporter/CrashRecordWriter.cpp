/*
 * Turns integers and byte runs into protocol-buffers wire bytes. Every byte goes through Put,
 * which counts it and, when there is a file, buffers it. No destructor flushes, so a writer with a
 * file must end with Flush or Close or its last buffered bytes are lost.
 */
#include "Platform/CrashReporter/CrashRecordWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Orvex {

void CrashRecordWriter::Put(uint8_t byte) {
    ++m_ByteCount;
    if (m_File < 0)
        return;
    if (m_Buffered == kBufferSize)
        Flush();
    m_Buffer[m_Buffered++] = byte;
}

void CrashRecordWriter::WriteVarint(uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low 7 bits under a set high bit: 300 gives 0xAC, and the shift leaves
        // 2 as the last byte.
        Put(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    Put(static_cast<uint8_t>(value));
}

void CrashRecordWriter::WriteKey(uint32_t field, WireType type) {
    WriteVarint((static_cast<uint64_t>(field) << 3) | type);
}

void CrashRecordWriter::WriteVarintField(uint32_t field, uint64_t value) {
    WriteKey(field, kVarint);
    WriteVarint(value);
}

void CrashRecordWriter::WriteBytesField(uint32_t field, const void* bytes, size_t length) {
    WriteKey(field, kLengthDelimited);
    WriteVarint(length);
    WriteBytes(bytes, length);
}

void CrashRecordWriter::WriteBytes(const void* bytes, size_t length) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    for (size_t index = 0; index < length; ++index)
        Put(data[index]);
}

void CrashRecordWriter::WriteToStandardError(const char* line) {
    CrashRecordWriter errors(STDERR_FILENO);
    errors.WriteBytes(line, std::strlen(line));
    errors.Flush();
}

bool CrashRecordWriter::OpenAppending(const char* path) {
    m_File = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    return m_File >= 0;
}

void CrashRecordWriter::Close() {
    if (m_File < 0)
        return;
    Flush();
    fsync(m_File);
    close(m_File);
    m_File = -1;
}

bool CrashRecordWriter::Flush() {
    size_t sent = 0;
    while (!m_Failed && sent < m_Buffered) {
        // write() may accept only part of the buffer, so the next round resumes at sent; a call
        // interrupted by a signal is retried.
        const ssize_t written = write(m_File, m_Buffer + sent, m_Buffered - sent);
        if (written > 0)
            sent += static_cast<size_t>(written);
        else if (written < 0 && errno != EINTR)
            m_Failed = true;
    }
    // Emptied even after a failure, so Put has room for its next byte and cannot run past the
    // array.
    m_Buffered = 0;
    return !m_Failed;
}

} // namespace Orvex
