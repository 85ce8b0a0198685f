// Runtime/Particles/ParticleRandom.h
#pragma once
#include <cstdint>

namespace Orvex {

// The xorshift generator of the particle modules. Per-particle values are not stored: a module
// seeds a fresh generator from the particle's seed plus a constant of its own, so a particle keeps
// each random choice for its whole life.
struct ParticleRandom {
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
    static uint8_t ByteOf(uint32_t word) { return static_cast<uint8_t>(word >> 15); }
};

// The first float of a generator seeded with seed + constant.
inline float ParticleRandom01(uint32_t seed, uint32_t constant) {
    ParticleRandom random;
    random.SetSeed(seed + constant);
    return random.GetFloat();
}

// The seed of a module generator: the system's randomSeed, or for 0 the next value of the
// process-wide counter (the first is 4920).
uint32_t ChooseParticleSeed(uint32_t randomSeed);
// Tests start the counter over.
void ResetParticleSeedCounter();

} // namespace Orvex
