// Tools/GameServer/PeerFrame.h
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvex {

// The game link frame as the peer writes and reads it, from its own byte layout: an 18-byte
// little-endian header (version, flag, plain-body sum, id, total length, sent-body sum), then the
// body XORed with the link's 8-byte key.
struct PeerFrame {
    using Key = std::array<uint8_t, 8>;
    static constexpr uint32_t kHeaderSize = 18;

    // What a test may break on purpose.
    struct Faults {
        uint8_t version = 1;
        bool badSums = false;
        std::optional<uint32_t> length;
    };

    // Sums and cipher only with a key, as the client does.
    static std::vector<uint8_t> Build(const std::optional<Key>& key, uint32_t id, const std::vector<uint8_t>& body,
                                      const Faults& faults);
    static std::vector<uint8_t> Build(const std::optional<Key>& key, uint32_t id, const std::vector<uint8_t>& body) {
        return Build(key, id, body, Faults());
    }
    // Cuts one frame from the front of `bytes`: the bytes it took, 0 while incomplete, -1 when
    // the header cannot be a frame. The body comes out deciphered.
    static long Cut(const std::vector<uint8_t>& bytes, const std::optional<Key>& key, PeerFrame& frame);

    uint8_t version = 0;
    uint8_t flag = 0;
    uint32_t crc1 = 0;
    uint32_t id = 0;
    uint32_t length = 0;
    uint32_t crc2 = 0;
    std::vector<uint8_t> body;
    bool sumsMatch = true;
};

} // namespace Orvex
