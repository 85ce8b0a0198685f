// Assets/net/Network/Buffer.cpp
#include "Assets/net/Network/Buffer.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/NetworkError.h"

namespace Tovrel::Network {
namespace {

[[noreturn]] void Refuse(const char* trace) {
    // The trace must go first, because the raise does not return.
    Logging::Log::Error(trace);
    RaiseNetworkError(Orvex::kCoreException, "");
}

} // namespace

Buffer::Buffer(Bytes data, uint32_t len, uint32_t pos) : m_Data(std::move(data)), m_Len(len), m_Pos(pos) {
    if (!m_Data)
        RaiseNetworkError(Orvex::kCoreNullReferenceException, "");
    const uint64_t capacity = m_Data->size();
    if (capacity < len)
        Refuse("[Buffer.Buffer()] capacity < len.");
    if (capacity < pos)
        Refuse("[Buffer.Buffer()] capacity < pos.");
    // Summed in 64 bits: with a capacity, len and pos of 3,000,000,000 each, a 32-bit sum would
    // wrap to 1,705,032,704 and pass.
    if (capacity < uint64_t(len) + pos)
        Refuse("[Buffer.Buffer()] capacity < len + pos.");
}

void Buffer::Consume(uint32_t len) {
    // With 10 bytes left, Consume(4) leaves 6; a count of 6 or more then empties the buffer
    // instead of wrapping the unsigned length.
    if (len < m_Len) {
        m_Len -= len;
        m_Pos += len;
    } else {
        m_Len = 0;
        m_Pos = 0;
    }
}

void Buffer::Clear() {
    m_Data.reset();
    m_Len = 0;
    m_Pos = 0;
}

} // namespace Tovrel::Network
