// Tools/GameServer/Tests/PeerClient.h
#pragma once
// A blocking loopback client of one peer listener: sends a framed request and reads back the
// inflated answer, as the client's own link would, but from the peer's own frame code.
#include "Tools/GameServer/PeerFrame.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvex {

class PeerClient {
public:
    PeerClient(uint16_t port, PeerFrame::Key key);
    ~PeerClient();
    PeerClient(const PeerClient&) = delete;
    PeerClient& operator=(const PeerClient&) = delete;

    // The answer's inflated body, or nothing when the link closed. It waits as long as the answer
    // takes: a request the peer leaves unanswered is sent by Send, and a later exchange proves it.
    std::optional<std::vector<uint8_t>> Exchange(uint32_t id, const std::vector<uint8_t>& body);
    // The answer frame's wrapper data as sent: its length, then the zlib stream.
    std::optional<std::vector<uint8_t>> ExchangeRaw(uint32_t id, const std::vector<uint8_t>& body);
    // Sends a request without reading an answer; the peer answers a link's frames in order.
    void Send(uint32_t id, const std::vector<uint8_t>& body);

private:
    int m_Handle;
    PeerFrame::Key m_Key;
    std::vector<uint8_t> m_Pending;
};

} // namespace Orvex
