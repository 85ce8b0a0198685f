// Runtime/Particles/Legacy/LegacyParticle.h
#pragma once
// The record the legacy emitters own, the frame record they hand their animator, collider and
// renderer, and the generator all legacy particle classes draw from.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Orvex {

struct Particle {
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    // Seconds left; dead at zero or below.
    float energy;
    float startEnergy;
    ColorRGBA32 color;
};

using ParticleArray = DynamicArray<Particle>;

struct ParticleEmitterInfo {
    Vector3f boundsMin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity()};
    Vector3f boundsMax{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
    float maxEmittedSize = 0.0f;
    float maxAnimatedSize = 0.0f;
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool emittedOnce = false;
    bool isEmitting = false;

    void ResetBounds() {
        const float inf = std::numeric_limits<float>::infinity();
        boundsMin = Vector3f(inf, inf, inf);
        boundsMax = Vector3f(-inf, -inf, -inf);
    }
    void GrowBounds(const Vector3f& p) {
        boundsMin = Vector3f(std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z));
        boundsMax = Vector3f(std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z));
    }
};

constexpr float kLegacyTwoPi = 2.0f * 3.14159265358979323846f;

// The legacy classes' xorshift generator, seeded at construction.
struct Rand : ParticleRandom {
    explicit Rand(uint32_t seed) { SetSeed(seed); }
    // a × r + b × (1 − r): the order of the ends decides the sequence.
    float Range(float a, float b) {
        const float r = GetFloat();
        return a * r + b * (1.0f - r);
    }
};

// Counts and frames from floats: truncated, NaN and negatives 0, past the range the largest.
inline uint32_t SaturatingToUInt32(float value) {
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967040.0f)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

} // namespace Orvex
