/*
 * Keeps the parallel particle arrays at one common length and moves whole particles between slots,
 * buffers and a flat block. Most operations go through ForEachArrayInUse, which skips the optional
 * arrays that are switched off. Optional arrays therefore have to be switched on through the
 * Enable methods or SetAccumulatorCount, which also give the particles already present a defined
 * value. CopyFrom and GetBytesPerParticle spell the attributes out themselves, so a new attribute
 * has to be added there as well.
 */
#include "Runtime/Particles/ParticleBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Orvex {

namespace {

template <class T>
bool ResizeArray(DynamicArray<T>& array, size_t n) {
    return array.resize_uninitialized(n);
}

template <class T>
void FillArray(DynamicArray<T>& array, size_t n, const T& value) {
    if (!array.resize_uninitialized(n))
        return;
    std::fill(array.begin(), array.end(), value);
}

// Copies raw bytes, so T must be trivially copyable and the target must already hold at +
// from.size() elements. An empty source is skipped, since its data pointer may be null.
template <class T>
void CopyRange(DynamicArray<T>& to, const DynamicArray<T>& from, size_t at) {
    if (!from.empty())
        std::memcpy(to.data() + at, from.data(), from.size() * sizeof(T));
}

// Returns the address just past this array, where the next one begins.
template <class T>
uint8_t* View(DynamicArray<T>& array, uint8_t* block, size_t n) {
    T* first = reinterpret_cast<T*>(block);
    array.assign_external(first, first + n);
    return block + n * sizeof(T);
}

} // namespace

ParticleBuffer::ParticleBuffer()
    : position(kMemParticles), velocity(kMemParticles), animatedVelocity(kMemParticles),
      axisOfRotation(kMemParticles), rotation(kMemParticles), rotationalSpeed(kMemParticles),
      size(kMemParticles), color(kMemParticles), randomSeed(kMemParticles), lifetime(kMemParticles),
      startLifetime(kMemParticles), accumulatedEmission{DynamicArray<float>(kMemParticles), DynamicArray<float>(kMemParticles)} {}

// The visiting order is also the memory layout that ViewOver produces; reordering the calls moves
// the arrays within the block.
template <class Visit>
void ParticleBuffer::ForEachArrayInUse(Visit&& visit) {
    visit(position);
    visit(velocity);
    visit(animatedVelocity);
    visit(rotation);
    if (m_UsesRotationalSpeed)
        visit(rotationalSpeed);
    visit(size);
    visit(color);
    visit(randomSeed);
    visit(lifetime);
    visit(startLifetime);
    if (m_UsesAxisOfRotation)
        visit(axisOfRotation);
    for (int i = 0; i < m_AccumulatorCount; ++i)
        visit(accumulatedEmission[i]);
}

bool ParticleBuffer::SetCount(size_t n) {
    // Grow every array first, so that a failure leaves all of them at the old count.
    bool grown = true;
    // After the first failure the && stops further reservations; sizes have not changed yet at
    // that point.
    ForEachArrayInUse([&](auto& array) { grown = grown && array.reserve(n); });
    if (!grown)
        return false;
    ForEachArrayInUse([&](auto& array) { ResizeArray(array, n); });
    return true;
}

// Setting the flag makes later SetCount calls resize this array too. Calling it again zeroes every
// speed.
void ParticleBuffer::EnableRotationalSpeeds() {
    m_UsesRotationalSpeed = true;
    FillArray(rotationalSpeed, GetCount(), 0.0f);
}

void ParticleBuffer::EnableRotationAxes() {
    m_UsesAxisOfRotation = true;
    FillArray(axisOfRotation, GetCount(), Vector3f(0, 1, 0));
}

// Accumulators switched on here start at zero, also when they were in use earlier and dropped by a
// lower count. A request for 3 is clamped to 2.
void ParticleBuffer::SetAccumulatorCount(int n) {
    n = std::clamp(n, 0, kMaxAccumulators);
    for (int i = m_AccumulatorCount; i < n; ++i)
        FillArray(accumulatedEmission[i], GetCount(), 0.0f);
    m_AccumulatorCount = n;
}

void ParticleBuffer::CopyParticle(size_t to, size_t from) {
    ForEachArrayInUse([&](auto& array) { array[to] = array[from]; });
}

void ParticleBuffer::SwapParticles(size_t i, size_t j) {
    ForEachArrayInUse([&](auto& array) { std::swap(array[i], array[j]); });
}

void ParticleBuffer::CopyFrom(const ParticleBuffer& other, size_t at, bool withAxes, bool withAccumulators) {
    CopyRange(position, other.position, at);
    CopyRange(velocity, other.velocity, at);
    CopyRange(animatedVelocity, other.animatedVelocity, at);
    CopyRange(rotation, other.rotation, at);
    if (m_UsesRotationalSpeed)
        CopyRange(rotationalSpeed, other.rotationalSpeed, at);
    CopyRange(size, other.size, at);
    CopyRange(color, other.color, at);
    CopyRange(randomSeed, other.randomSeed, at);
    CopyRange(lifetime, other.lifetime, at);
    CopyRange(startLifetime, other.startLifetime, at);
    if (withAxes)
        CopyRange(axisOfRotation, other.axisOfRotation, at);
    if (withAccumulators) {
        for (int i = 0; i < std::min(m_AccumulatorCount, other.m_AccumulatorCount); ++i)
            CopyRange(accumulatedEmission[i], other.accumulatedEmission[i], at);
    }
}

// The base is 3 * 12 + 6 * 4 = 60 bytes; rotational speed adds 4, the axis 12 and two accumulators
// 8, which gives the 84 of kMaxBytesPerParticle.
size_t ParticleBuffer::GetBytesPerParticle() const {
    size_t bytes = 3 * sizeof(Vector3f) + 6 * sizeof(float);
    if (m_UsesRotationalSpeed)
        bytes += sizeof(float);
    if (m_UsesAxisOfRotation)
        bytes += sizeof(Vector3f);
    return bytes + static_cast<size_t>(m_AccumulatorCount) * sizeof(float);
}

// The block must hold n * GetBytesPerParticle() bytes. With n = 10, position starts at byte 0,
// velocity at 120 and animatedVelocity at 240.
void ParticleBuffer::ViewOver(void* block, size_t n) {
    uint8_t* next = static_cast<uint8_t*>(block);
    ForEachArrayInUse([&](auto& array) { next = View(array, next, n); });
}

} // namespace Orvex
