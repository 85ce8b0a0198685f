// Tools/GameServer/Tests/PeerClient.cpp
#include "Tools/GameServer/Tests/PeerClient.h"

#include "Tools/GameServer/AuthListener.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvex {

using Bytes = std::vector<uint8_t>;

// Carries framed requests over one loopback connection and hands back the answers. Exchange
// inflates what ExchangeRaw returns, and ExchangeRaw sends through Send before it reads. Received
// bytes gather in m_Pending across calls, because one read may hold part of a frame or more than
// one.
PeerClient::PeerClient(uint16_t port, PeerFrame::Key key) : m_Handle(::socket(AF_INET, SOCK_STREAM, 0)), m_Key(key) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    EXPECT_EQ(::connect(m_Handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

PeerClient::~PeerClient() {
    ::close(m_Handle);
}

void PeerClient::Send(uint32_t id, const Bytes& body) {
    const Bytes frame = PeerFrame::Build(m_Key, id, body);
    // MSG_NOSIGNAL turns a write to a closed link into a failed expectation instead of a SIGPIPE
    // that would end the test process.
    EXPECT_EQ(::send(m_Handle, frame.data(), frame.size(), MSG_NOSIGNAL), ssize_t(frame.size()));
}

std::optional<Bytes> PeerClient::ExchangeRaw(uint32_t id, const Bytes& body) {
    Send(id, body);
    PeerFrame answer;
    uint8_t chunk[4096];
    // Cutting is tried before receiving, so a frame already buffered is taken without blocking.
    while (PeerFrame::Cut(m_Pending, m_Key, answer) <= 0) {
        const ssize_t count = ::recv(m_Handle, chunk, sizeof chunk, 0);
        if (count <= 0)
            return std::nullopt;
        m_Pending.insert(m_Pending.end(), chunk, chunk + count);
    }
    // Only this frame's bytes are dropped; what follows is the start of the next answer.
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + answer.length);
    EXPECT_EQ(answer.id, AuthListener::kCompressedAnswerId);
    EXPECT_TRUE(answer.sumsMatch);
    // A bytes field: its count, then the wrapper data.
    return Bytes(answer.body.begin() + 4, answer.body.end());
}

std::optional<Bytes> PeerClient::Exchange(uint32_t id, const Bytes& body) {
    const std::optional<Bytes> data = ExchangeRaw(id, body);
    if (!data)
        return std::nullopt;
    // The top byte is widened before its shift: as an int, a value of 128 or more would reach the
    // sign bit.
    uLongf length = (*data)[0] | (*data)[1] << 8 | (*data)[2] << 16 | static_cast<uLongf>((*data)[3]) << 24;
    Bytes inflated(length);
    EXPECT_EQ(uncompress(inflated.data(), &length, data->data() + 4, data->size() - 4), Z_OK);
    return inflated;
}

} // namespace Orvex
