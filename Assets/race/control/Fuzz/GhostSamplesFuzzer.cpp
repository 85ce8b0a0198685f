// Assets/race/control/Fuzz/GhostSamplesFuzzer.cpp
// Reads an unpacked ghost as a race start finds it: every whole sample is taken, the rest is
// counted, the samples write back to the same bytes (nitro as 0 or 1), and playback walks them
// at times of its own without passing their end.
#include "Assets/race/control/GhostSamples.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> stream(data, size);
    std::vector<Game::GhostState> samples;
    const size_t rest = Game::GhostSamples::Read(stream, samples);
    if (rest >= Game::GhostSamples::kSampleBytes || samples.size() * Game::GhostSamples::kSampleBytes + rest != size)
        std::abort();
    std::vector<uint8_t> again;
    for (const Game::GhostState& s : samples)
        Game::GhostSamples::Write(again, s.timestamp, s.pos, s.rot, s.nitro);
    for (size_t i = 0; i < again.size(); ++i) {
        const bool nitroByte = i % Game::GhostSamples::kSampleBytes == Game::GhostSamples::kSampleBytes - 1;
        if (nitroByte ? again[i] != (data[i] != 0 ? 1 : 0) : again[i] != data[i])
            std::abort();
    }
    int32_t sequence = 0;
    for (const Game::GhostState& s : samples) {
        Game::GhostSamples::Place(samples, sequence, s.timestamp);
        if (sequence < 0 || (!samples.empty() && static_cast<size_t>(sequence) >= samples.size()))
            std::abort();
    }
    return 0;
}
