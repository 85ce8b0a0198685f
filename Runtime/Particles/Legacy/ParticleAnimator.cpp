/*
 * Runs one frame of ageing, colouring and motion over the particle array that ParticleEmitter
 * passes in. UpdateAnimator is the entry: an empty array only raises the question of destruction,
 * otherwise an armed effect is marked as played, the bounds are reset, and AnimateParticles moves
 * the survivors and grows the bounds around them. The random force draws from one generator shared
 * by the animators, which returns to its seed at each level load.
 */
#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cmath>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(ParticleAnimator, ParticleAnimator::kClassID, Component::kClassID,
                      &ParticleAnimator::InitializeClass, nullptr, &ParticleAnimator::CleanupClass)

namespace {

constexpr uint32_t kAnimatorSeed = 2;
// Due at the delayed-call manager's next pass.
constexpr float kDestroyNow = -100.0f;
Rand g_AnimatorRandom(kAnimatorSeed);

// One channel of the key blend: c0 + floor((c1 − c0) × w / 256).
uint8_t BlendChannel(uint8_t c0, uint8_t c1, int32_t weight) {
    // The shift rounds down for negative differences too. From 10 to 180 at weight 128 the product
    // is 21760, the shift gives 85 and the result is 95; from 180 down to 10 it is also 95.
    const int32_t difference = (static_cast<int32_t>(c1) - static_cast<int32_t>(c0)) * weight;
    return static_cast<uint8_t>(static_cast<int32_t>(c0) + (difference >> 8));
}

} // namespace

// The default keys read the same in both directions, so the reversed table in AnimateParticles
// shows no difference until a key is changed.
ParticleAnimator::ParticleAnimator(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode),
      m_ColorAnimation{ColorRGBA32(0x0AFFFFFFu), ColorRGBA32(0xB4FFFFFFu), ColorRGBA32(0xFFFFFFFFu),
                       ColorRGBA32(0xB4FFFFFFu), ColorRGBA32(0x0AFFFFFFu)} {}

void ParticleAnimator::InitializeClass() {
    GetGlobalCallbacks().levelLoaded.Register(&ParticleAnimator::ResetRandom);
}

void ParticleAnimator::CleanupClass() {
    GetGlobalCallbacks().levelLoaded.Unregister(&ParticleAnimator::ResetRandom);
}

void ParticleAnimator::ResetRandom() {
    g_AnimatorRandom = Rand(kAnimatorSeed);
}

void ParticleAnimator::ClampDamping() {
    m_Damping = m_Damping < 0.0f ? 0.0f : (m_Damping > 1.0f ? 1.0f : m_Damping);
}

void ParticleAnimator::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ParticleAnimator::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void ParticleAnimator::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::Transfer(transfer);
    ClampDamping();
}

void ParticleAnimator::TransferTypeTree(TypeTreeTransfer& transfer) {
    Transfer(transfer);
}

// A played effect qualifies at once; an armed one must have emitted at some time and have stopped
// emitting. Whether particles remain is the caller's check.
bool ParticleAnimator::ShouldAutoDestruct(const ParticleEmitterInfo& info) const {
    // The world always plays in the player.
    return m_Autodestruct != kAutodestructOff &&
           (m_Autodestruct == kAutodestructPlayed || (info.emittedOnce && !info.isEmitting));
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, ParticleEmitterInfo& info, float dt) {
    if (particles.empty()) {
        if (ShouldAutoDestruct(info))
            DestroyObjectDelayed(GetGameObject(), kDestroyNow);
        return;
    }
    // Reached only with particles present, so an effect counts as played once it has shown some.
    // This comes before the stop test, so a stopped simulation is marked as well.
    if (m_Autodestruct == kAutodestructArmed)
        m_Autodestruct = kAutodestructPlayed;
    if (m_StopSimulation)
        return;
    // The bounds are rebuilt from the survivors, so they can shrink as particles die.
    info.ResetBounds();
    AnimateParticles(particles, info, dt);
    info.maxAnimatedSize = m_SizeGrow < 0.0f ? info.maxEmittedSize
                                             : info.maxEmittedSize * std::pow(1.0f + m_SizeGrow, info.maxEnergy);
}

void ParticleAnimator::AnimateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float dt) {
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    Vector3f axis;
    if (info.useWorldSpace)
        axis = m_WorldRotationAxis +
               (transform != nullptr ? transform->TransformDirection(m_LocalRotationAxis) : m_LocalRotationAxis);
    else
        axis = m_LocalRotationAxis +
               (transform != nullptr ? transform->InverseTransformDirection(m_WorldRotationAxis) : m_WorldRotationAxis);
    // Raising to the power dt makes the result independent of frame rate: damping 0.25 leaves a
    // quarter of the velocity after one second, whether as one step or as two half-second steps of
    // 0.5.
    const float dampFactor = std::pow(m_Damping, dt);
    // Below −1 the base would be negative and every size NaN: it is held at 0.
    const float growFactor = std::pow(std::max(1.0f + m_SizeGrow, 0.0f), dt);
    // Reversed because the index below follows remaining energy: entry 0 is the last key, reached
    // at death, and entry 4 the first, shown at birth.
    ColorRGBA32 table[5];
    for (int k = 0; k < 5; ++k)
        table[k] = m_ColorAnimation[4 - k];

    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.energy -= dt;
        if (!(p.energy > 0.0f)) {
            // The last particle fills the gap and i stays put, so the moved one is still aged this
            // frame. Array order is not kept.
            p = particles.back();
            particles.resize_uninitialized(particles.size() - 1);
            continue;
        }
        if (m_DoesAnimateColor) {
            // Energy can start above startEnergy, so t is held just under 4; otherwise k + 1 would
            // run past the table. With t = 2.5, k is 2, f is 0.5 and w is 128.
            const float t = std::min(4.0f * p.energy / p.startEnergy, 4.0f - 0.00001f);
            const uint32_t k = SaturatingToUInt32(t);
            const float f = t - static_cast<float>(k);
            const int32_t w = static_cast<int32_t>(SaturatingToUInt32(f * 255.0f + 0.5f));
            const ColorRGBA32 c0 = table[k], c1 = table[k + 1];
            p.color.r = BlendChannel(c0.r, c1.r, w);
            p.color.g = BlendChannel(c0.g, c1.g, w);
            p.color.b = BlendChannel(c0.b, c1.b, w);
            p.color.a = BlendChannel(c0.a, c1.a, w);
        }
        // Three separate statements fix the order of the draws; as constructor arguments their
        // order would be unspecified.
        const float rx = g_AnimatorRandom.GetFloat();
        const float ry = g_AnimatorRandom.GetFloat();
        const float rz = g_AnimatorRandom.GetFloat();
        const Vector3f r(rx, ry, rz);
        Vector3f v;
        // The two random terms sum to m_RndForce × dt × (1 − 2r): r = 0.25 adds half the force, r
        // = 0.75 subtracts half.
        for (int c = 0; c < 3; ++c)
            v[c] = p.velocity[c] * dampFactor + m_Force[c] * dt + m_RndForce[c] * dt * (1.0f - r[c]) -
                   m_RndForce[c] * dt * r[c];
        // The swirl turns the already damped and accelerated velocity, and the position step then
        // uses the result.
        p.velocity = v + Cross(axis, v) * dt;
        p.position += p.velocity * dt;
        p.size *= growFactor;
        info.GrowBounds(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}

} // namespace Orvex
