// Assets/net/Common/GhostCodec.h
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Game::Common {

// The packed form of a recorded run as it travels in a ghost record's bytes: the sample stream's
// length as an int32, little-endian, then a bzip2 stream of the samples. The race controller packs
// its run with it and the garage unpacks the ghost a race start brings.
class GhostCodec {
public:
    // No run is longer; a larger length is taken as a damaged or hostile ghost.
    static constexpr int32_t kMaxSampleBytes = 16 * 1024 * 1024;

    // Empty when the samples are longer than kMaxSampleBytes or compression fails.
    static std::vector<uint8_t> Pack(std::span<const uint8_t> samples);
    // The samples, in steps whose sum never passes the length the ghost states; false with nothing
    // unpacked for a stated length below 0 or above kMaxSampleBytes, a stream that is cut, damaged,
    // yields more or fewer bytes than stated, or is followed by further bytes. The race then runs
    // without a ghost.
    static bool Unpack(std::span<const uint8_t> packed, std::vector<uint8_t>& samples);
};

} // namespace Game::Common
