// Runtime/GfxDevice/Metal/MetalBuffers.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalBuffer;

// A scratch buffer of a ring: what it holds and how much of it this frame has used.
struct MetalRingEntry {
    std::shared_ptr<MetalBuffer> buffer;
    size_t capacity = 0;
    size_t used = 0;
    // The frame that last took the entry into use.
    int32_t frame = 0;
};

// Buffers on the frame state's Metal device, options 0: a copy of the bytes, or zero-filled
// without them. Null without a device.
std::shared_ptr<MetalBuffer> NewMetalBuffer(const void* bytes, size_t length);
uint8_t* MetalBufferContents(MetalBuffer& buffer, size_t offset);
// A new buffer (from the bytes when given) when there is none, when forced or when the length
// differs; otherwise the bytes, when given, are copied into the buffer as it is. outLength is the
// resulting buffer's length.
std::shared_ptr<MetalBuffer> UpdateMetalBuffer(std::shared_ptr<MetalBuffer> buffer, bool forceNew, const void* bytes,
                                               size_t length, size_t& outLength);
// Makes room for length more bytes: past the capacity the entry gets a new buffer of exactly the
// bytes needed (in 64-byte steps) and starts over; command buffers in flight keep the old one.
void EnsureRingSpace(MetalRingEntry& entry, size_t length);

} // namespace Orvex
