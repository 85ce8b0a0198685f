/*
 * Supplies generator seeds. The counter is atomic, so concurrent callers get different values; a
 * nonzero randomSeed leaves it untouched.
 */
#include "Runtime/Particles/ParticleRandom.h"

#include <atomic>

namespace Orvex {

namespace {

constexpr uint32_t kFirstSeedCounter = 4919;
std::atomic<uint32_t> g_SeedCounter{kFirstSeedCounter};

} // namespace

uint32_t ChooseParticleSeed(uint32_t randomSeed) {
    return randomSeed != 0 ? randomSeed : g_SeedCounter.fetch_add(1) + 1;
}

void ResetParticleSeedCounter() {
    g_SeedCounter = kFirstSeedCounter;
}

} // namespace Orvex
