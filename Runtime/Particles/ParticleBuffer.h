// Runtime/Particles/ParticleBuffer.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// The particles of one system as parallel arrays, one attribute each, so that every module runs a
// tight loop over only the attributes it needs. Particle i is element i of every array in use.
// Capacity only grows, so a system in its steady state allocates nothing.
class ParticleBuffer {
public:
    static constexpr int kMaxAccumulators = 2;
    // Bytes a particle takes in ViewOver with both optional arrays and both accumulators.
    static constexpr size_t kMaxBytesPerParticle = 84;

    ParticleBuffer();
    ParticleBuffer(const ParticleBuffer&) = delete;
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;

    size_t GetCount() const { return position.size(); }
    // Every array in use gets n elements; new elements are not initialised. False when an array
    // could not grow, which leaves the count as it was.
    bool SetCount(size_t n);

    void EnableRotationalSpeeds();
    void EnableRotationAxes();
    void SetAccumulatorCount(int n);
    bool UsesRotationalSpeed() const { return m_UsesRotationalSpeed; }
    bool UsesAxisOfRotation() const { return m_UsesAxisOfRotation; }
    int GetAccumulatorCount() const { return m_AccumulatorCount; }

    void CopyParticle(size_t to, size_t from);
    void SwapParticles(size_t i, size_t j);
    // Copies all of other's particles from index at, which the caller has made room for.
    void CopyFrom(const ParticleBuffer& other, size_t at, bool withAxes, bool withAccumulators);
    // Every array becomes a view of n elements in one caller-owned block, array after array.
    void ViewOver(void* block, size_t n);
    size_t GetBytesPerParticle() const;

    DynamicArray<Vector3f> position;
    DynamicArray<Vector3f> velocity;
    DynamicArray<Vector3f> animatedVelocity;
    DynamicArray<Vector3f> axisOfRotation;
    DynamicArray<float> rotation;
    DynamicArray<float> rotationalSpeed;
    DynamicArray<float> size;
    DynamicArray<ColorRGBA32> color;
    DynamicArray<uint32_t> randomSeed;
    DynamicArray<float> lifetime;
    DynamicArray<float> startLifetime;
    DynamicArray<float> accumulatedEmission[kMaxAccumulators];

private:
    template <class Visit>
    void ForEachArrayInUse(Visit&& visit);

    bool m_UsesRotationalSpeed = false;
    bool m_UsesAxisOfRotation = false;
    int m_AccumulatorCount = 0;
};

// A particle's age over its start lifetime; 1 for a particle born without lifetime, whose ratio
// would be 0/0.
inline float NormalizedAge(float startLifetime, float lifetime) {
    return startLifetime > 0.0f ? (startLifetime - lifetime) / startLifetime : 1.0f;
}

} // namespace Orvex
