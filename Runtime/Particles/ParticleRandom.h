// Runtime/Particles/ParticleRandom.h
#pragma once
#include "Runtime/Core/Math/XorshiftRandom.h"

#include <cstdint>

namespace Orvex {

// The xorshift generator of the particle modules. Per-particle values are not stored: a module
// seeds a fresh generator from the particle's seed plus a constant of its own, so a particle keeps
// each random choice for its whole life.
struct ParticleRandom : XorshiftRandom {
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
