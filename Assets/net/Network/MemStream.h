// Assets/net/Network/MemStream.h
#pragma once
#include "Assets/net/Network/Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tovrel::Network {

// A growable in-memory byte stream: the link's read stream and the frame being written (empty and
// expandable, 256 bytes on first growth, then doubling), or a fixed view over a caller's array
// (a received body) that copies nothing and never grows. Failures raise the managed runtime's
// exceptions and leave the state unchanged. Lengths and positions the caller sees are relative to
// the view's first byte; Seek answers the absolute index.
class MemStream : public Stream {
public:
    MemStream() : MemStream(0) {}
    explicit MemStream(int32_t capacity);
    // Views over the caller's array, which must outlive the stream.
    MemStream(uint8_t* buffer, int32_t bufferLength);
    MemStream(uint8_t* buffer, int32_t bufferLength, bool writable);
    MemStream(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count);
    MemStream(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count, bool writable);
    MemStream(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count, bool writable,
              bool publiclyVisible);
    MemStream(const MemStream&) = delete;
    MemStream& operator=(const MemStream&) = delete;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override;
    int64_t Length() const override;
    int64_t GetPosition() const override;
    void SetPosition(int64_t value) override;
    void Dispose(bool disposing) override;
    void Flush() override {}
    int32_t Read(uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) override;
    int32_t ReadByte() override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Write(const uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) override;
    void WriteByte(uint8_t value) override;

    virtual int32_t GetCapacity() const;
    virtual void SetCapacity(int32_t value);
    // The internal array itself; only streams made with it publicly visible hand it out.
    virtual uint8_t* GetBuffer();
    virtual std::vector<uint8_t> ToArray() const;
    virtual void WriteTo(Stream* stream);

    // The unread bytes, for a record decoder that reads them in place and then moves the position
    // past what it read with Skip; none on a closed stream.
    const uint8_t* GetUnread(int32_t& count) const;
    void Skip(int32_t count) { m_Position += count; }

    // The growth rule: the minimum, at least 256, at least twice the current capacity.
    int32_t CalculateNewCapacity(int32_t minimum) const;

private:
    void InternalConstructor(uint8_t* buffer, int32_t bufferLength, int32_t index, int32_t count, bool writable,
                             bool publiclyVisible);
    void CheckIfClosedThrowDisposed() const;
    void Expand(int32_t newSize);

    bool m_CanWrite = true;
    bool m_AllowGetBuffer = true;
    int32_t m_Capacity = 0;
    int32_t m_Length = 0;
    uint8_t* m_InternalBuffer = nullptr;
    // Holds the array when the stream made it; a view leaves it empty.
    std::unique_ptr<uint8_t[]> m_OwnedBuffer;
    int32_t m_InitialIndex = 0;
    bool m_Expandable = true;
    bool m_StreamClosed = false;
    int32_t m_Position = 0;
    // Stale bytes just past the length left by a shortening, zeroed before the length grows over them.
    int32_t m_DirtyBytes = 0;
};

} // namespace Tovrel::Network
