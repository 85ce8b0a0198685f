// Runtime/Core/Math/OptimizedGradient.h
#pragma once
#include <cstdint>

namespace Orvex {

// A gradient compiled for per-particle work: the packed colour at every key time, times increasing
// on the 0..65535 scale, and 16777216 / (times[i] - times[i - 1]) + 1 for each i >= 1, so that a
// lookup interpolates two entries in fixed point without a division.
struct OptimizedGradient {
    static constexpr int kMaxEntries = 16;

    uint32_t colors[kMaxEntries] = {};
    uint32_t times[kMaxEntries] = {};
    uint32_t reciprocals[kMaxEntries] = {};
    int32_t count = 0;
};

} // namespace Orvex
