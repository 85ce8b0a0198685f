// Runtime/Core/Math/XorshiftRandom.h
#pragma once
#include <cstdint>

namespace Orvex {

// Marsaglia's xorshift128 with its seeding by 1812433253: cheap, and the same sequence on every
// platform, for code that reseeds it per element so that results depend only on the element. A
// default generator is the one seeded with 0.
struct XorshiftRandom {
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;

    void SetSeed(uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    uint32_t Get() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // [0, 1]: 23 bits times the float whose pattern is 0x34000001, so the largest value rounds to 1.
    float GetFloat() { return static_cast<float>(Get() & 0x7FFFFFu) * 1.1920930376163597e-07f; }
};

} // namespace Orvex
