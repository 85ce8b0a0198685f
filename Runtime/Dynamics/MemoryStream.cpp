#include "Runtime/Dynamics/MemoryStream.h"

#include "Runtime/Core/Memory/Allocation.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kSmallGrowth = 4096;

uint8_t* AllocateBlock(uint32_t size) {
    return static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemPhysics, size == 0 ? 1 : size, 16));
}

} // namespace

MemoryStream::MemoryStream(uint8_t* buffer, uint32_t length)
    : m_OwnsBuffer(buffer == nullptr), m_Capacity(length),
      m_Buffer(buffer != nullptr ? buffer : AllocateBlock(length)) {
    if (m_Buffer == nullptr)
        m_Capacity = 0;
}

MemoryStream::~MemoryStream() {
    if (m_OwnsBuffer)
        ORVEX_FREE(kMemPhysics, m_Buffer);
}

bool MemoryStream::readBuffer(void* buffer, uint32_t size) const {
    if (uint64_t(m_ReadPosition) + size > m_WritePosition)
        return false;
    std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
    return true;
}

// The engine's step (a page for small stores, twice the store for large ones) is the least a
// growth adds; the capacity at least doubles besides, so n stored bytes cost O(n) copies, not
// O(n^2 / 4096). A stream over an outside buffer moves into a block of its own, which it then owns.
bool MemoryStream::Grow(uint32_t size) {
    const uint64_t step = size <= kSmallGrowth ? kSmallGrowth : 2 * uint64_t(size);
    const uint64_t stepped = uint64_t(m_Capacity) + step;
    if (stepped > UINT32_MAX)
        return false;
    const uint64_t capacity = std::min<uint64_t>(std::max(stepped, 2 * uint64_t(m_Capacity)), UINT32_MAX);
    uint8_t* grown = AllocateBlock(uint32_t(capacity));
    if (grown == nullptr)
        return false;
    if (m_WritePosition != 0)
        std::memcpy(grown, m_Buffer, m_WritePosition);
    if (m_OwnsBuffer)
        ORVEX_FREE(kMemPhysics, m_Buffer);
    m_Buffer = grown;
    m_OwnsBuffer = true;
    m_Capacity = uint32_t(capacity);
    return true;
}

Kit::Stream& MemoryStream::storeBuffer(const void* buffer, uint32_t size) {
    if (!HasRoomFor(size))
        return *this;
    if (size != 0)
        std::memcpy(m_Buffer + m_WritePosition, buffer, size);
    m_WritePosition += size;
    return *this;
}

} // namespace Orvex
