// Assets/net/Wave/ProtocolParser.h
#pragma once
#include <cstdint>
#include <vector>

namespace Tovrel::Network {
class MemStream;
}

namespace Tovrel::Wave {

// Cuts one game link frame from a read stream at its position.
class ProtocolParser {
public:
    static constexpr uint32_t HEADER_SIZE = 18;
    // The most unread bytes the stream may hold; a frame that never fits closes the link.
    static constexpr int64_t MAX_PACKET_SIZE = 1048576;

    enum class ParseRet : int32_t {
        SUCCESS = 0,
        MISMATCH_PROTOCOL_VERSION = 1,
        NEED_MORE_PACKET = 2,
        TOO_LARGE_PACKET = 3,
        // A length below the header's own: the stream cannot be cut any further.
        MALFORMED_LENGTH = 4,
    };

    // On success the position is past the frame and messageBlock holds its body (empty for an
    // 18-byte frame); a frame not yet complete leaves the position at its start.
    static ParseRet ExtractMessage(Network::MemStream& stream, uint8_t& flag, uint32_t& crc1, uint32_t& crc2,
                                   uint32_t& id, std::vector<uint8_t>& messageBlock);
};

} // namespace Tovrel::Wave
