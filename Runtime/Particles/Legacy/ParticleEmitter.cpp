/*
 * Keeps the active emitters in a linked list and walks it once a frame. For each one
 * UpdateParticles refreshes the shared info record, emits what is due, then hands the same array
 * and record to the animator and the collider and queues the renderer. Timed and direct emission
 * meet in EmitParticles, which grows the array, works out the inherited velocity and leaves the
 * starting values to the subclass's SetupParticles. The collision messages go out only after the
 * whole walk.
 */
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Orvex {

ORVEX_IMPLEMENT_ABSTRACT_CLASS(ParticleEmitter, ParticleEmitter::kClassID, Component::kClassID,
                               &ParticleEmitter::InitializeClass, nullptr, &ParticleEmitter::CleanupClass)

namespace {

constexpr uint32_t kEmissionSeed = 5;

// Shared by the emitters, so the draws of one shift the sequence seen by the next; ResetRandom
// makes it repeat from each level load.
Rand g_EmissionRandom(kEmissionSeed);
// Ends of the intrusive list whose links live in the emitters. Both are null when it is empty, and
// new emitters join at the tail.
ParticleEmitter* g_ListFirst = nullptr;
ParticleEmitter* g_ListLast = nullptr;

float ClampEnergy(float value) {
    // NaN counts as 0, as a negative lifetime does.
    return value > 0.0f ? std::min(value, 1e20f) : 0.0f;
}

const Transform* TransformOf(const Component& component) {
    const GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

// Without a time manager the step is 0, which makes UpdateAll return before it touches an emitter.
float FrameDeltaTime() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

} // namespace

ParticleEmitter::ParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Particles(kMemParticles) {}

// Unlinks the emitter, since the list holds plain pointers and the next walk would otherwise
// follow a destroyed object.
ParticleEmitter::~ParticleEmitter() {
    SetInEmitterList(false);
}

void ParticleEmitter::InitializeClass() {
    GetGlobalCallbacks().levelLoaded.Register(&ParticleEmitter::ResetRandom);
}

void ParticleEmitter::CleanupClass() {
    GetGlobalCallbacks().levelLoaded.Unregister(&ParticleEmitter::ResetRandom);
}

void ParticleEmitter::ResetRandom() {
    g_EmissionRandom = Rand(kEmissionSeed);
}

size_t ParticleEmitter::GetListedCount() {
    size_t count = 0;
    for (const ParticleEmitter* emitter = g_ListFirst; emitter != nullptr; emitter = emitter->m_ListNext)
        ++count;
    return count;
}

void ParticleEmitter::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ParticleEmitter::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// The fields this class adds are numbers, flags and vectors with no object references, so only the
// base has anything to remap.
void ParticleEmitter::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::Transfer(transfer);
}

void ParticleEmitter::TransferTypeTree(TypeTreeTransfer& transfer) {
    Transfer(transfer);
}

bool ParticleEmitter::IsGameObjectActive() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void ParticleEmitter::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    const bool active = IsGameObjectActive();
    if (active)
        ResetEmitterPos();
    // A one-shot emitter fires only into an empty array, so clearing here lets it fire again after
    // loading.
    if (m_OneShot)
        ClearParticles();
    SetInEmitterList(active);
}

void ParticleEmitter::Deactivate(int32_t deactivateMode) {
    Component::Deactivate(deactivateMode);
    // Forgotten so that an armed animator does not take an emission from before the deactivation
    // as a reason to destroy the object.
    m_Info.emittedOnce = false;
    SetInEmitterList(false);
}

// Safe to repeat: the early return keeps an emitter from being linked twice or unlinked when it is
// not in the list. A missing neighbour means this is an end, so the list's first or last pointer
// is changed in its place.
void ParticleEmitter::SetInEmitterList(bool listed) {
    if (listed == m_Listed)
        return;
    m_Listed = listed;
    if (listed) {
        m_ListPrevious = g_ListLast;
        m_ListNext = nullptr;
        (g_ListLast != nullptr ? g_ListLast->m_ListNext : g_ListFirst) = this;
        g_ListLast = this;
        return;
    }
    (m_ListPrevious != nullptr ? m_ListPrevious->m_ListNext : g_ListFirst) = m_ListNext;
    (m_ListNext != nullptr ? m_ListNext->m_ListPrevious : g_ListLast) = m_ListPrevious;
    m_ListPrevious = nullptr;
    m_ListNext = nullptr;
}

void ParticleEmitter::UpdateAll() {
    const float dt = FrameDeltaTime();
    if (dt < 0.0001f)
        return;
    // No script runs during the walk: the colliders' messages wait until it is over, and an
    // animator's destruction is delayed, so no emitter leaves the list under it but its own.
    for (ParticleEmitter* emitter = g_ListFirst; emitter != nullptr;) {
        // Read before the update, because unlinking the emitter sets its own m_ListNext to null.
        ParticleEmitter* next = emitter->m_ListNext;
        emitter->UpdateParticles(dt);
        emitter = next;
    }
    WorldParticleCollider::SendPendingMessages();
}

void ParticleEmitter::UpdateParticles(float dt) {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive() || !m_Enabled)
        return;
    // The record must be filled before the components below run, as they read it. Both sizes start
    // at m_MaxSize; an animator that simulates replaces the animated one with the grown size.
    m_Info.maxEmittedSize = m_MaxSize;
    m_Info.maxAnimatedSize = m_MaxSize;
    m_Info.maxEnergy = ClampEnergy(m_MaxEnergy);
    m_Info.useWorldSpace = m_UseWorldSpace;
    if (m_Emit)
        m_Info.emittedOnce = true;
    m_Info.isEmitting = m_Emit;

    auto* animator = static_cast<ParticleAnimator*>(gameObject->QueryComponentDerivedFrom(ParticleAnimator::kClassID));
    // Keeps a played one-shot from firing again, so the animator below finds the array still empty
    // and destroys the object. isEmitting is true at this point, so ShouldAutoDestruct can only
    // answer yes through the played state.
    if (m_Emit && !(animator != nullptr && m_OneShot && m_Particles.empty() && animator->ShouldAutoDestruct(m_Info)))
        TimedEmit(dt);
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_Info, dt);
    if (auto* collider = static_cast<WorldParticleCollider*>(
            gameObject->QueryComponentDerivedFrom(WorldParticleCollider::kClassID)))
        collider->UpdateParticleCollisions(m_Particles, m_Info, dt);
    // Queued again on each update, because the renderer leaves the update list by itself when it
    // finds no emitter.
    if (auto* renderer = static_cast<ParticleRenderer*>(gameObject->QueryComponentDerivedFrom(ParticleRenderer::kClassID)))
        renderer->SetInUpdateList(true);
}

void ParticleEmitter::TimedEmit(float dt) {
    uint32_t reserved;
    if (m_OneShot) {
        reserved = std::min<uint32_t>(SaturatingToUInt32(m_MaxEmission + 0.5f), kMaxParticles);
    } else {
        // Births per second times the longest lifetime is the number alive at once. A part counts
        // as a whole particle: 2.5 reserves 3.
        const float steady = m_MaxEmission * m_MaxEnergy;
        reserved = steady > static_cast<float>(kMaxParticles) ? kMaxParticles + 1
                                                               : SaturatingToUInt32(steady + 0.99999994f);
    }
    m_Particles.reserve(reserved);

    // Drawn on each call, even when a one-shot has nothing to emit, so the shared sequence
    // advances either way.
    float rate = g_EmissionRandom.Range(m_MinEmission, m_MaxEmission);
    if (static_cast<float>(reserved) < rate)
        rate = static_cast<float>(reserved);

    uint32_t count;
    if (m_OneShot) {
        count = m_Particles.empty() ? SaturatingToUInt32(rate + 0.5f) : 0;
    } else {
        // The fraction carries over so that low rates still emit: 50 per second at 0.03 s gives
        // 1.5, so one particle now and 0.5 kept, then two in the next frame.
        const float t = rate * dt + m_EmissionRemainder;
        count = SaturatingToUInt32(t);
        m_EmissionRemainder = t - static_cast<float>(count);
    }
    // Holds the count to the room reserved. The remainder is already settled, so particles cut
    // here are not made up later.
    count = std::min<uint32_t>(count, static_cast<uint32_t>(m_Particles.capacity() - m_Particles.size()));

    if (m_UseWorldSpace) {
        // Moved on even in frames that emit nothing, so the difference of the two positions covers
        // one frame of motion and not the whole gap since the last birth.
        m_PreviousEmitterPosition = m_EmitterPosition;
        const Transform* transform = TransformOf(*this);
        m_EmitterPosition = transform != nullptr ? transform->GetPosition() : Vector3f();
    } else {
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f();
    }
    if (count >= 1)
        EmitParticles(count, dt > 0.00001f ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::Emit(int32_t count) {
    // Taken signed: a negative count once wrapped past the limit and filled beyond the array.
    if (count <= 0)
        return;
    // Equal positions and an inverse time of 0 both cancel the emitter's motion. Unlike TimedEmit,
    // this is not held to the reserved capacity, only to kMaxParticles.
    ResetEmitterPos();
    EmitParticles(static_cast<uint32_t>(count), 0.0f);
}

void ParticleEmitter::EmitParticles(uint32_t count, float invDeltaTime) {
    if (count == 0)
        return;
    // Before the first emission the stored position may be stale or still the origin, and the jump
    // from there would be taken for speed.
    if (m_FirstEmit) {
        ResetEmitterPos();
        m_FirstEmit = false;
    }
    const size_t oldSize = m_Particles.size();
    // A request beyond the limit is cut, not refused: 20 more on top of 16240 adds 10.
    const size_t newSize = std::min<size_t>(oldSize + count, kMaxParticles);
    if (newSize <= oldSize || !m_Particles.resize_uninitialized(newSize)) {
        return;
    }
    // The resize leaves the new slots unset, so fields that SetupParticles does not write start at
    // 0.
    std::memset(static_cast<void*>(m_Particles.data() + oldSize), 0, (newSize - oldSize) * sizeof(Particle));
    Vector3f velocityOffset;
    Matrix3x3f rotation;
    CalcOffsets(invDeltaTime, velocityOffset, rotation);
    SetupParticles(m_Particles, velocityOffset, rotation, oldSize);
}

void ParticleEmitter::CalcOffsets(float invDeltaTime, Vector3f& velocityOffset, Matrix3x3f& rotation) {
    const Transform* transform = TransformOf(*this);
    if (m_UseWorldSpace) {
        m_EmitterPosition = transform != nullptr ? transform->GetPosition() : Vector3f();
        if (transform != nullptr)
            QuaternionToMatrix3x3(transform->GetRotation(), rotation);
        else
            rotation.SetIdentity();
        // Motion is turned into speed and then scaled: 0.1 units in 0.02 s is 5 per second, of
        // which the default scale of 0.05 passes on 0.25.
        velocityOffset = rotation.MultiplyVector3(m_LocalVelocity) + m_WorldVelocity +
                         (m_EmitterPosition - m_PreviousEmitterPosition) * invDeltaTime * m_EmitterVelocityScale;
        return;
    }
    // In local space the particles follow the transform anyway, so no motion is inherited and only
    // the world velocity has to be turned into the emitter's space.
    rotation.SetIdentity();
    velocityOffset = m_LocalVelocity +
                     (transform != nullptr ? transform->InverseTransformDirection(m_WorldVelocity) : m_WorldVelocity);
}

void ParticleEmitter::ResetEmitterPos() {
    const Transform* transform = m_UseWorldSpace ? TransformOf(*this) : nullptr;
    m_EmitterPosition = m_PreviousEmitterPosition = transform != nullptr ? transform->GetPosition() : Vector3f();
}

void ParticleEmitter::SetEmit(bool emit) {
    if (m_Emit == emit)
        return;
    m_Emit = emit;
    // Stays listed after emission is switched off, so that living particles still age and an
    // animator can notice the end.
    SetInEmitterList(IsGameObjectActive());
    if (emit)
        ResetEmitterPos();
}

void ParticleEmitter::ClearParticles() {
    m_Particles.resize_uninitialized(0);
    SetInEmitterList(IsGameObjectActive());
}

void ParticleEmitter::InitParticleEnergy(Rand& random, Particle& particle, float dt) const {
    const float lifetime = ClampEnergy(random.Range(m_MinEnergy, m_MaxEnergy));
    particle.startEnergy = lifetime;
    // The added dt makes up for one animator step of that length, and 0.001 keeps a zero lifetime
    // alive through it: 0 with dt 0.02 starts at 0.021 and has 0.001 left.
    particle.energy = lifetime + dt + 0.001f;
}

float ParticleEmitter::DrawAngularVelocity(Rand& random) const {
    const float degrees = m_AngularVelocity + random.Range(-m_RndAngularVelocity, m_RndAngularVelocity);
    // Degrees to radians: 180 becomes half a turn, which is π.
    return degrees / 360.0f * 2.0f * std::numbers::pi_v<float>;
}

Vector3f ParticleEmitter::DrawRandomVelocity(Rand& random) const {
    const float u = 1.0f - 2.0f * random.GetFloat();
    const float phi = kLegacyTwoPi * (1.0f - random.GetFloat());
    // The cube root spreads points evenly through the ball, since volume grows with the cube of
    // the radius: a draw of 0.125 gives radius 0.5. Without it they would crowd at the centre.
    const float rho = std::pow(random.GetFloat(), 0.33333334f);
    const float planar = rho * std::sqrt(1.0f - u * u);
    return Vector3f(planar * std::cos(phi) * m_RndVelocity.x, planar * std::sin(phi) * m_RndVelocity.y,
                    rho * u * m_RndVelocity.z);
}

} // namespace Orvex
