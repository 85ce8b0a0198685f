// Assets/net/Network/Stream.h
#pragma once
#include "Assets/net/Network/SeekOrigin.h"

#include <cstdint>

namespace Tovrel::Network {

// The class library's byte-stream interface, its operations in slot order. Failures raise the
// managed runtime's exceptions. Byte arrays are passed with their full length so that
// offset and count can be checked against it; a null array is a missing argument.
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t GetPosition() const = 0;
    virtual void SetPosition(int64_t value) = 0;
    virtual void Dispose(bool disposing) = 0;
    virtual void Flush() = 0;
    virtual int32_t Read(uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) = 0;
    virtual int32_t ReadByte() = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t value) = 0;
    virtual void Write(const uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) = 0;
    virtual void WriteByte(uint8_t value) = 0;

    // The interface's close: disposes the stream.
    void Close() { Dispose(true); }
};

} // namespace Tovrel::Network
