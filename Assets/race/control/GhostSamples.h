// Assets/race/control/GhostSamples.h
#pragma once
// The ghost's sample stream, 37 little-endian bytes a sample with no header, and the walk of its
// playback through the loaded samples. Every client writes and reads exactly this layout: a ghost
// travels with race results into other players' races.
#include "Assets/race/car/GhostState.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Game {

class GhostSamples {
public:
    static constexpr size_t kSampleBytes = 37;

    // Appends one sample: the double, the position's and rotation's floats, the flag as one byte.
    static void Write(std::vector<uint8_t>& stream, double timestamp, OrvexEngine::Vector3 pos,
                      OrvexEngine::Quaternion rot, bool nitro);
    // Appends every whole sample of the stream; returns the bytes of a cut last sample left over.
    static size_t Read(std::span<const uint8_t> stream, std::vector<GhostState>& samples);
    // Where ghost time t lies between sample `sequence` and the next, as a fraction of 0 .. 1 (0 when
    // the two are as good as simultaneous), after moving `sequence` forward past the samples t has
    // passed; none when t lies beyond the last sample (the ghost stays where it was).
    static std::optional<float> Place(std::span<const GhostState> samples, int32_t& sequence, double t);
};

} // namespace Game
