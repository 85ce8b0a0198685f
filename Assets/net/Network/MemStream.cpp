// Assets/net/Network/MemStream.cpp
#include "Assets/net/Network/MemStream.h"

#include "Assets/net/Network/NetworkError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace Tovrel::Network {
namespace {

// Held as 64 bits so that sums compared with it are widened and cannot overflow first.
constexpr int64_t kMaxIndex = std::numeric_limits<int32_t>::max();

[[noreturn]] void RaiseSeekBeforeStart() {
    RaiseNetworkError(Orvex::kCoreIOException, "Attempted to seek before start of MemoryStream.");
}

// Positions may be set up to 2^31 - 1; a write ending past that cannot be held.
void RefuseIndexPast32Bits(int64_t end) {
    if (end > kMaxIndex)
        RaiseNetworkError(Orvex::kCoreNotSupportedException, "Cannot expand this MemoryStream");
}

[[noreturn]] void RaiseCannotWrite() {
    RaiseNetworkError(Orvex::kCoreNotSupportedException, "Cannot write to this stream.");
}

} // namespace

// Length and position start at 0 whatever the capacity. With capacity 0 there is no array until
// the first growth, so other methods must cope with a null buffer.
MemStream::MemStream(int32_t capacity) {
    if (capacity < 0)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "", "capacity");
    if (capacity > 0) {
        m_OwnedBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(capacity));
        m_InternalBuffer = m_OwnedBuffer.get();
    }
    m_Capacity = capacity;
}

MemStream::MemStream(uint8_t* buffer, int32_t bufferLength) : MemStream(buffer, bufferLength, true) {}

MemStream::MemStream(uint8_t* buffer, int32_t bufferLength, bool writable) {
    if (buffer == nullptr)
        RaiseNetworkError(Orvex::kCoreArgumentNullException, "", "buffer");
    InternalConstructor(buffer, bufferLength, 0, bufferLength, writable, false);
}

MemStream::MemStream(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count)
    : MemStream(buffer, bufferLength, index, count, true, false) {}

MemStream::MemStream(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count, bool writable)
    : MemStream(buffer, bufferLength, index, count, writable, false) {}

MemStream::MemStream(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count, bool writable,
                     bool publiclyVisible) {
    InternalConstructor(buffer, bufferLength, index, count, writable, publiclyVisible);
}

// Capacity, length and position are kept as absolute indexes into the caller's array. Index 2 and
// count 5 give capacity 7, length 7 and position 2, which callers see as Length 5 and position 0.
void MemStream::InternalConstructor(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count,
                                    bool writable, bool publiclyVisible) {
    if (buffer == nullptr)
        RaiseNetworkError(Orvex::kCoreArgumentNullException, "", "buffer");
    if (index < 0 || count < 0)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "index or count is less than 0.");
    // Tested by subtraction, so index + count is only formed once it is known to fit in the array.
    if (bufferLength - index < count)
        RaiseNetworkError(Orvex::kCoreArgumentException, "The size of the buffer is less than index + count.",
                          "index+count");
    m_CanWrite = writable;
    m_InternalBuffer = buffer;
    m_Capacity = index + count;
    m_Length = m_Capacity;
    m_Position = index;
    m_InitialIndex = index;
    m_AllowGetBuffer = publiclyVisible;
    m_Expandable = false;
}

void MemStream::CheckIfClosedThrowDisposed() const {
    if (m_StreamClosed)
        RaiseNetworkError(Orvex::kCoreObjectDisposedException,
                          "Cannot access a closed Stream.\nObject name: 'MemoryStream'.");
}

bool MemStream::CanRead() const { return !m_StreamClosed; }
bool MemStream::CanSeek() const { return !m_StreamClosed; }
bool MemStream::CanWrite() const { return !m_StreamClosed && m_CanWrite; }

int32_t MemStream::GetCapacity() const {
    CheckIfClosedThrowDisposed();
    return m_Capacity - m_InitialIndex;
}

// From capacity 0 a minimum of 10 gives 256; from 256, 300 gives 512; from 512, 2000 gives 2000.
// Doubling is done in 64 bits and clamped, so a capacity above 2^30 yields 2^31 - 1 rather than a
// negative number.
int32_t MemStream::CalculateNewCapacity(int32_t minimum) const {
    int64_t result = minimum;
    if (result < 256)
        result = 256;
    if (result < int64_t(m_Capacity) * 2)
        result = int64_t(m_Capacity) * 2;
    return static_cast<int32_t>(std::min(result, kMaxIndex));
}

void MemStream::SetCapacity(int32_t value) {
    CheckIfClosedThrowDisposed();
    if (!m_Expandable)
        RaiseNetworkError(Orvex::kCoreNotSupportedException, "Cannot expand this MemoryStream");
    // Compares with the absolute length, which is also the visible one here: only expandable
    // streams get this far, and their initial index is 0.
    if (value < 0 || value < m_Length)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException,
                          "New capacity cannot be negative or less than the current capacity " +
                              std::to_string(value) + " " + std::to_string(m_Capacity),
                          "value");
    if (m_InternalBuffer != nullptr && value == m_Capacity)
        return;
    std::unique_ptr<uint8_t[]> grown;
    if (value > 0) {
        grown = std::make_unique<uint8_t[]>(static_cast<size_t>(value));
        if (m_InternalBuffer != nullptr && m_Length > 0)
            std::memcpy(grown.get(), m_InternalBuffer, static_cast<size_t>(m_Length));
    }
    // Only the bytes up to the length were copied into a zeroed array, so no stale bytes remain.
    // Replacing the old array frees it, and pointers taken earlier from GetBuffer or GetUnread
    // dangle.
    m_DirtyBytes = 0;
    m_OwnedBuffer = std::move(grown);
    m_InternalBuffer = m_OwnedBuffer.get();
    m_Capacity = value;
}

int64_t MemStream::Length() const {
    CheckIfClosedThrowDisposed();
    return m_Length - m_InitialIndex;
}

int64_t MemStream::GetPosition() const {
    CheckIfClosedThrowDisposed();
    return m_Position - m_InitialIndex;
}

// A position past the length is allowed and leaves the length alone: reads there give nothing, and
// the next write fills the gap with zeros.
void MemStream::SetPosition(int64_t value) {
    CheckIfClosedThrowDisposed();
    if (value < 0)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "Position cannot be negative", "value");
    // The view's origin counts towards the 2^31 - 1 limit of an index.
    if (value > kMaxIndex - m_InitialIndex)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException,
                          "Position must be non-negative and less than 2^31 - 1 - origin", "value");
    m_Position = m_InitialIndex + static_cast<int32_t>(value);
}

// The array stays until the object is destroyed, so ToArray and GetBuffer, which do not check for
// closing, still work afterwards.
void MemStream::Dispose(bool) {
    m_StreamClosed = true;
    m_Expandable = false;
}

uint8_t* MemStream::GetBuffer() {
    if (!m_AllowGetBuffer)
        RaiseNetworkError(Orvex::kCoreUnauthorizedAccessException, "");
    return m_InternalBuffer;
}

// Copies the whole content whatever the position, and does not move it.
std::vector<uint8_t> MemStream::ToArray() const {
    if (m_InternalBuffer == nullptr)
        return {};
    return std::vector<uint8_t>(m_InternalBuffer + m_InitialIndex, m_InternalBuffer + m_Length);
}

int32_t MemStream::Read(uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) {
    if (buffer == nullptr)
        RaiseNetworkError(Orvex::kCoreArgumentNullException, "", "buffer");
    if (offset < 0 || count < 0)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "offset or count less than zero.");
    if (bufferLength - offset < count)
        RaiseNetworkError(Orvex::kCoreArgumentException, "The size of the buffer is less than offset + count.",
                          "offset+count");
    CheckIfClosedThrowDisposed();
    if (m_Position >= m_Length || count == 0)
        return 0;
    // With length 10, position 7 and count 5, 7 > 5 cuts the count to the 3 bytes left. Callers
    // must use the returned count, since a short read is not an error.
    if (m_Position > m_Length - count)
        count = m_Length - m_Position;
    std::memcpy(buffer + offset, m_InternalBuffer + m_Position, static_cast<size_t>(count));
    m_Position += count;
    return count;
}

// Unlike Read, does not raise on a closed stream. When count is 0 the pointer is the array's start
// or null and must not be read. Skip checks nothing, so the caller may pass it at most this count.
const uint8_t* MemStream::GetUnread(int32_t& count) const {
    count = m_StreamClosed || m_Position >= m_Length ? 0 : m_Length - m_Position;
    return m_InternalBuffer + (count > 0 ? m_Position : 0);
}

int32_t MemStream::ReadByte() {
    CheckIfClosedThrowDisposed();
    // The end is -1, which no byte value from 0 to 255 can be, and the position stays put.
    if (m_Position >= m_Length)
        return -1;
    return m_InternalBuffer[m_Position++];
}

int64_t MemStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckIfClosedThrowDisposed();
    // With the offset capped here and the reference within 32 bits, the 64-bit sum below cannot
    // overflow, however negative the offset is.
    if (offset > kMaxIndex)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "Offset out of range. " + std::to_string(offset));
    int64_t reference = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        if (offset < 0)
            RaiseSeekBeforeStart();
        reference = m_InitialIndex;
        break;
    case SeekOrigin::Current:
        reference = m_Position;
        break;
    case SeekOrigin::End:
        reference = m_Length;
        break;
    // An enum made from an integer can hold a value outside the three named ones.
    default:
        RaiseNetworkError(Orvex::kCoreArgumentException, "Invalid SeekOrigin", "loc");
    }
    // A target past the 32-bit range is refused rather than wrapped into a bogus index.
    const int64_t target = reference + offset;
    if (target < m_InitialIndex)
        RaiseSeekBeforeStart();
    if (target > kMaxIndex)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "Offset out of range. " + std::to_string(offset));
    m_Position = static_cast<int32_t>(target);
    // In a view starting at index 2, Seek(3, Begin) returns 5 while GetPosition gives 3.
    return m_Position;
}

// Called before the length grows, since the stale bytes are located from the old length.
// Shortening from 10 to 4 leaves 6 stale bytes; growing to 6 then clears all of bytes 4 to 9, not
// just the two needed.
void MemStream::Expand(int32_t newSize) {
    if (newSize > m_Capacity) {
        SetCapacity(CalculateNewCapacity(newSize));
    } else if (m_DirtyBytes > 0) {
        std::memset(m_InternalBuffer + m_Length, 0, static_cast<size_t>(m_DirtyBytes));
        m_DirtyBytes = 0;
    }
}

void MemStream::SetLength(int64_t value) {
    if (!m_Expandable && value > m_Capacity)
        RaiseNetworkError(Orvex::kCoreNotSupportedException, "Expanding this MemoryStream is not supported");
    CheckIfClosedThrowDisposed();
    if (!m_CanWrite)
        RaiseNetworkError(Orvex::kCoreNotSupportedException, "Cannot write to this MemoryStream");
    if (value < 0 || value + m_InitialIndex > kMaxIndex)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "");
    // In a view of 5 bytes from index 2, capacity 7, SetLength(6) passes the first test but gives
    // 8 here; Expand then reaches SetCapacity, which refuses before the length changes.
    const int32_t newSize = static_cast<int32_t>(value) + m_InitialIndex;
    if (newSize > m_Length)
        Expand(newSize);
    else if (newSize < m_Length)
        m_DirtyBytes += m_Length - newSize;
    m_Length = newSize;
    // Pulled back so that the next write continues at the new end instead of leaving a gap.
    if (m_Position > m_Length)
        m_Position = m_Length;
}

void MemStream::Write(const uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) {
    if (!m_CanWrite)
        RaiseCannotWrite();
    if (buffer == nullptr)
        RaiseNetworkError(Orvex::kCoreArgumentNullException, "", "buffer");
    if (offset < 0 || count < 0)
        RaiseNetworkError(Orvex::kCoreArgumentOutOfRangeException, "");
    if (bufferLength - offset < count)
        RaiseNetworkError(Orvex::kCoreArgumentException, "The size of the buffer is less than offset + count.",
                          "offset+count");
    CheckIfClosedThrowDisposed();
    // Checked in 64 bits before the 32-bit sum passed to Expand, which could otherwise overflow.
    RefuseIndexPast32Bits(int64_t(m_Position) + count);
    // With length 10, writing 5 bytes at position 8 expands to 13, while at position 2 they
    // overwrite in place. Expanding also zeroes any gap: 2 bytes written at position 5 of an empty
    // stream follow five zeros.
    if (m_Position > m_Length - count)
        Expand(m_Position + count);
    // A zero count may come with a null array, which memcpy must not be given.
    if (count > 0)
        std::memcpy(m_InternalBuffer + m_Position, buffer + offset, static_cast<size_t>(count));
    m_Position += count;
    // Even a write of zero bytes stretches the length to a position that lies past the end.
    if (m_Position >= m_Length)
        m_Length = m_Position;
}

void MemStream::WriteByte(uint8_t value) {
    CheckIfClosedThrowDisposed();
    if (!m_CanWrite)
        RaiseCannotWrite();
    // Inside the content the byte is overwritten and the length stays; at or past the end the
    // array and length grow first, so the store below has room.
    if (m_Position >= m_Length) {
        RefuseIndexPast32Bits(int64_t(m_Position) + 1);
        Expand(m_Position + 1);
        m_Length = m_Position + 1;
    }
    m_InternalBuffer[m_Position++] = value;
}

void MemStream::WriteTo(Stream* stream) {
    CheckIfClosedThrowDisposed();
    if (stream == nullptr)
        RaiseNetworkError(Orvex::kCoreArgumentNullException, "", "stream");
    // Ignores the position and sends everything from the view's first byte. The length is passed
    // as the array's size because offset and count are absolute within it; an empty stream without
    // an array sends nothing.
    if (m_InternalBuffer != nullptr)
        stream->Write(m_InternalBuffer, m_Length, m_InitialIndex, m_Length - m_InitialIndex);
}

} // namespace Tovrel::Network
