// Assets/net/Fuzz/GhostCodecFuzzer.cpp
// Hands a ghost record's bytes off the network to the ghost codec; an accepted ghost must be
// exactly the length it states, within the cap, and pack again to a ghost that unpacks the same.
#include "Assets/net/Common/GhostCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> samples;
    if (!Game::Common::GhostCodec::Unpack(std::span<const uint8_t>(data, size), samples))
        return samples.empty() ? 0 : (std::abort(), 0);
    const uint32_t stated = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                            static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    if (samples.size() != stated || stated > static_cast<uint32_t>(Game::Common::GhostCodec::kMaxSampleBytes))
        std::abort();
    std::vector<uint8_t> again;
    if (!Game::Common::GhostCodec::Unpack(Game::Common::GhostCodec::Pack(samples), again) || again != samples)
        std::abort();
    return 0;
}
