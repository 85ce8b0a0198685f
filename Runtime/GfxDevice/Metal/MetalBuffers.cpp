/*
 * Creates and refills Metal buffers on the frame state's device, and grows the scratch entries
 * that hand out space from them.
 */
#include "Runtime/GfxDevice/Metal/MetalBuffers.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <cstring>

namespace Orvex {

std::shared_ptr<MetalBuffer> NewMetalBuffer(const void* bytes, size_t length) {
    const MetalDevice* device = GetMetalFrameState().device;
    if (device == nullptr)
        return nullptr;
    return bytes != nullptr ? device->NewBuffer(bytes, length, 0) : device->NewBuffer(length, 0);
}

uint8_t* MetalBufferContents(MetalBuffer& buffer, size_t offset) {
    return buffer.GetContents() + offset;
}

std::shared_ptr<MetalBuffer> UpdateMetalBuffer(std::shared_ptr<MetalBuffer> buffer, bool forceNew, const void* bytes,
                                               size_t length, size_t& outLength) {
    // The length must match exactly: a longer buffer is replaced too, not partly filled. Without
    // bytes, a matching buffer keeps its old contents.
    if (buffer == nullptr || forceNew || buffer->GetLength() != length)
        buffer = NewMetalBuffer(bytes, length);
    else if (bytes != nullptr && length != 0)
        std::memcpy(buffer->GetContents(), bytes, length);
    outLength = buffer != nullptr ? buffer->GetLength() : 0;
    return buffer;
}

void EnsureRingSpace(MetalRingEntry& entry, size_t length) {
    // Rounds the end of the request up to 64 bytes: 100 used plus 50 more gives 150, hence 192. An
    // entry of that capacity is left as it is.
    const size_t needed = (entry.used + length + 63) & ~static_cast<size_t>(63);
    if (needed <= entry.capacity)
        return;
    entry.buffer = NewMetalBuffer(nullptr, needed);
    entry.capacity = needed;
    entry.used = 0;
}

} // namespace Orvex
