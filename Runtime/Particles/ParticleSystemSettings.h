// Runtime/Particles/ParticleSystemSettings.h
#pragma once
#include <algorithm>
#include <cstdint>

namespace Orvex {

// The main settings of a particle system, stored flat in the component.
struct ParticleSystemSettings {
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    // 0 draws a fresh seed at every reseed.
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles simulate in the transform's space and move with it; off, in world space.
    bool moveWithTransform = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
        transfer.Align();
    }

    // NaN lengths take the shortest duration and NaN delays and speeds 0.
    void CheckConsistency() {
        lengthInSec = lengthInSec >= 0.1f ? std::min(lengthInSec, 100000.0f) : 0.1f;
        startDelay = startDelay > 0.0f ? startDelay : 0.0f;
        speed = speed > 0.0f ? speed : 0.0f;
    }
};

} // namespace Orvex
