// Tools/GameServer/Tests/PackedRun.h
#pragma once
// A recorded run as a race finish carries it: samples a fifth of a second apart, the last at the
// given race time, packed by the ghost codec.
#include "Assets/net/Common/GhostCodec.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex::Testing {

// The samples alone: each a double timestamp, seven floats (position, rotation) and a nitro byte.
inline std::vector<uint8_t> RunSamples(double lastSeconds, int32_t count = 40) {
    constexpr size_t kSampleBytes = 37;
    std::vector<uint8_t> samples(static_cast<size_t>(count) * kSampleBytes, 0);
    for (int32_t i = 0; i < count; ++i) {
        const double stamp = lastSeconds - 0.2 * (count - 1 - i);
        const float pose[7] = {static_cast<float>(i), 0.5f, -2.0f, 0.0f, 0.0f, 0.0f, 1.0f};
        uint8_t* sample = samples.data() + i * kSampleBytes;
        std::memcpy(sample, &stamp, sizeof stamp);
        std::memcpy(sample + sizeof stamp, pose, sizeof pose);
        sample[kSampleBytes - 1] = static_cast<uint8_t>(i % 2);
    }
    return samples;
}

inline std::vector<uint8_t> PackedRun(double lastSeconds, int32_t count = 40) {
    return Game::Common::GhostCodec::Pack(RunSamples(lastSeconds, count));
}

} // namespace Orvex::Testing
