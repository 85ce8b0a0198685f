// Runtime/Particles/Tests/ParticleTestClasses.h
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex {

// The core classes with meshes, cameras, particle systems, the legacy particle classes and the
// renderers.
void RegisterParticleClasses();
// The classes, registered once per program with their messages and the collision recorder; for the
// particle tests and benchmarks. A program that also needs other areas' classes (physics) passes a
// registration holding them all, before any other test registers.
void RegisterParticleTestClasses(void (*registerClasses)() = &RegisterParticleClasses);

// One "OnParticleCollision" heard: the game object told and the one it was told of.
struct ParticleCollisionMessage {
    int32_t receiver;
    int32_t other;
};
// Every message heard since the test emptied it.
std::vector<ParticleCollisionMessage>& GetParticleCollisionLog();
// Runs after each message is logged; empty for none.
void SetParticleCollisionHandler(std::function<void(const ParticleCollisionMessage&)> handler);

} // namespace Orvex
