// Assets/net/Network/Buffer.h
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Tovrel::Network {

// One outgoing block of the link's write queue and how far it has been sent. The block is shared,
// not copied: the link hands it a private copy of what it sends.
class Buffer {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;

    // Refuses, with an error trace and the managed runtime's exception, a block shorter than
    // len, pos or len + pos; a missing block is a null-reference error.
    Buffer(Bytes data, uint32_t len, uint32_t pos);
    ~Buffer() { Clear(); }

    // Marks len more bytes as sent; consuming all that is left rewinds the position to 0.
    void Consume(uint32_t len);
    bool IsEmpty() const { return m_Len == 0; }
    uint32_t Len() const { return m_Len; }
    uint32_t Pos() const { return m_Pos; }
    const Bytes& Data() const { return m_Data; }
    void Clear();

private:
    Bytes m_Data;
    uint32_t m_Len;
    uint32_t m_Pos;
};

} // namespace Tovrel::Network
