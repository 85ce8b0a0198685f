// Assets/protocol/garage/Tests/PeerExchange.h
#pragma once
// A request's bytes handed to one of the game-server peer's answer tables, and its answer read by
// the generated answer class, which must take every byte: the families' tests of the peer.
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/IObjectBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace brask::protocol {

inline std::vector<uint8_t> RecordBody(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream;
    EXPECT_TRUE(record.Serialize(stream));
    return stream.ToArray();
}

// The answer's result code; 0 when the peer does not know the request.
template <typename Peer, typename Kind>
int16_t PeerExchange(Peer& peer, Kind kind, const Tovrel::Wave::IObjectBase& request,
                     Tovrel::Wave::IObjectBase& answer) {
    const std::optional<std::vector<uint8_t>> body = peer.AnswerBody(Peer::RequestId(kind), RecordBody(request));
    if (!body)
        return 0;
    std::vector<uint8_t> bytes = *body;
    Tovrel::Network::MemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()), false);
    EXPECT_TRUE(answer.Deserialize(stream));
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(bytes.size())) << "the answer is read to its end";
    EXPECT_EQ(answer.Size(), static_cast<int32_t>(bytes.size()));
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

} // namespace brask::protocol
