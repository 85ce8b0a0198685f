// Platform/SoundKit/KitPcm.h
#pragma once
#include "Platform/SoundKit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex::SoundKit {

// A decoded sound: interleaved float frames and the format the file stored them in.
struct Pcm {
    SoundType type = kTypeUnknown;
    SoundFormat format = kFormatNone;
    int32_t channels = 0;
    int32_t bits = 0;
    int32_t frequency = 0;
    std::vector<float> samples;

    size_t GetFrameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// Decoding budget: no sound decodes to more samples than this, whatever its header claims.
constexpr size_t kMaxDecodedSamples = size_t(1) << 26;
constexpr int32_t kMaxChannels = 16;

} // namespace Orvex::SoundKit
