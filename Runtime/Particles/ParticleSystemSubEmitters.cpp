/*
 * Lets a parent's particles spawn particles in child systems at birth, on collision and on death.
 * PrepareSubEmitters snapshots the children before stepping, and SpawnSubEmitterParticles turns an
 * event on one particle into a request. Outside a frame update the child emits that request at
 * once into its staging buffer; during one the request waits in the parent's queue until
 * ProcessSubEmitterRequests hands it over after the job. EmitFromRequest then places the new
 * particles and makes up the time they waited.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Math/Matrix3x3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// The queue never holds more than this, so a bound past it needs no more counting.
constexpr size_t kMaxRequests = ParticleSystemRuntimeState::kMaxSubEmitterRequests;

} // namespace

// Order within a kind matters: a snapshot's position is the index a request carries, and
// ProcessSubEmitterRequests looks the child up again by that index. The returned count scales the
// request queue.
size_t ParticleSystem::PrepareSubEmitters() {
    FreeSubEmitters();
    if (!m_SubModule->GetEnabled())
        return 0;
    size_t count = 0;
    for (int kind = SubModule::kBirth; kind <= SubModule::kDeath; ++kind) {
        ParticleSystem* children[2];
        const int n = m_SubModule->GetSubEmitters(kind, children);
        for (int i = 0; i < n; ++i) {
            ParticleSystem& child = *children[i];
            SubEmitterSnapshot snapshot;
            snapshot.emission = child.m_EmissionModule;
            snapshot.startDelay = child.m_Settings.startDelay;
            // A looping child has no end to cut its interval at; a non-looping child of 1 second,
            // asked from 0.99 for 0.02, stops at 1.
            snapshot.duration = child.m_Settings.looping ? std::numeric_limits<float>::max() : child.m_Settings.lengthInSec;
            snapshot.maxParticles = static_cast<float>(child.m_InitialModule.m_MaxNumParticles);
            snapshot.system = &child;
            m_State.subEmitters[kind].push_back(snapshot);
            // The parent's particles drive it from now on.
            child.m_State.stopEmitting = child.m_State.externallyDriven = child.m_State.isSubEmitter = true;
        }
        count += static_cast<size_t>(n);
    }
    return count;
}

void ParticleSystem::FreeSubEmitters() {
    for (std::vector<SubEmitterSnapshot>& snapshots : m_State.subEmitters)
        snapshots.clear();
    m_State.requests.clear();
    m_State.requestCapacity = 0;
}

// Sizes the request queue by walking the frame's steps with a scratch emission state, so the live
// one stays untouched. Deaths are not deducted. From 10 particles, two steps emitting 3 each tally
// 13 + 16 = 29, and the result is 29 + 5 + 16 = 50. dt must be above zero, since a zero step would
// not shrink the time left; BeginUpdateAll turns such frames away.
size_t ParticleSystem::EstimateParticleSteps(float dt) const {
    const float step = GetStepSize(dt, false);
    size_t running = m_Particles.GetCount();
    if (step > dt)
        return 5 + running;
    const float length = m_Settings.lengthInSec;
    const float limit = static_cast<float>(m_InitialModule.m_MaxNumParticles);
    EmissionModule::State scratch;
    float t = m_Settings.looping ? std::fmod(m_State.t, length) : std::min(m_State.t, length);
    size_t total = 0;
    for (float left = dt; left >= step && total < kMaxRequests; left -= step) {
        const float from = t;
        t = m_Settings.looping ? std::fmod(t + step, length) : std::min(t + step, length);
        if (m_EmissionModule.GetEnabled()) {
            const EmissionModule::Count count =
                m_EmissionModule.CalculateEmissionCount(scratch, m_State.emitterVelocity, from, t, step, length, limit);
            running += static_cast<size_t>(std::max(count.total, 0));
        }
        total += running;
    }
    return total + 5 + running;
}

void ParticleSystem::BirthSubEmitters(ParticleBuffer& p, size_t first, size_t end, float dt) {
    SubModule::Update(m_State.subEmitters[SubModule::kBirth], p, first, end, dt,
                      [&](EmissionModule::State& emission, int index, size_t particle, float from, float delta,
                          float duration) {
                          SpawnSubEmitterParticles(p, emission, SubModule::kBirth, index, particle, from, delta, duration);
                      });
}

void ParticleSystem::SpawnSubEmitterParticles(const ParticleBuffer& p, EmissionModule::State& emission, int kind,
                                              int index, size_t particle, float from, float dt, float duration) {
    const SubEmitterSnapshot& child = m_State.subEmitters[kind][static_cast<size_t>(index)];
    Vector3f position = p.position[particle];
    Vector3f velocity = p.velocity[particle] + p.animatedVelocity[particle];
    // These particles are stored in local space, while requests are in world space, which parent
    // and child share.
    if (m_Settings.moveWithTransform) {
        position = m_State.localToWorld.MultiplyPoint3(position);
        velocity = m_State.localToWorld.MultiplyVector3(velocity);
    }
    const float to = std::min(from + dt, duration);
    const EmissionModule::Count count =
        child.emission.CalculateEmissionCount(emission, velocity, from, to, dt, duration, child.maxParticles);
    if (count.total == 0)
        return;
    const SubEmitterRequest request{emission, position, velocity, kind, index, count.total, count.continuous, dt, from, 0.0f};
    // Other systems' jobs may be running during a frame update, so the child's buffers are left
    // alone and the spawn is queued.
    if (!m_State.inFrameUpdate) {
        child.system->EmitFromRequest(request, true);
        return;
    }
    // Sized before the job; a full queue drops the rest of the frame's spawns.
    if (m_State.requests.size() < m_State.requestCapacity)
        m_State.requests.push_back(request);
}

void ParticleSystem::ProcessSubEmitterRequests() {
    // Children may queue spawns of their own while catching up; only this frame's are emitted.
    const size_t queued = m_State.requests.size();
    for (size_t r = 0; r < queued; ++r) {
        const SubEmitterRequest request = m_State.requests[r];
        ParticleSystem* children[2];
        const int n = m_SubModule->GetSubEmitters(request.kind, children);
        // The module is asked anew for its children, so an index beyond the present ones is
        // dropped.
        if (request.index < n)
            children[request.index]->EmitFromRequest(request, false);
    }
    m_State.requests.clear();
}

void ParticleSystem::EmitFromRequest(const SubEmitterRequest& request, bool intoStaging) {
    if (request.total <= 0)
        return;
    const float speed = Magnitude(request.velocity);
    const Vector3f dir = speed > 0.00001f ? request.velocity * (1.0f / speed) : Vector3f(0, 0, 0);
    // The up hint swings from z to y as the direction nears z, so a direction along z does not get
    // itself as its hint but (0, 1, 0); one along x gets (0, 0, 1).
    const float along = std::fabs(dir.z);
    const Vector3f hint = Vector3f(0, 0, 1) * (1.0f - along) + Vector3f(0, 1, 0) * along;
    Matrix3x3f rotation;
    rotation.SetIdentity();
    LookRotationToMatrix(dir, hint, rotation);
    Matrix4x4f emission = Matrix4x4FromMatrix3x3(rotation);
    emission.m_Data[12] = request.position.x;
    emission.m_Data[13] = request.position.y;
    emission.m_Data[14] = request.position.z;
    Vector3f velocity = request.velocity;
    // A child simulating in local space needs both the matrix and the velocity in its own frame.
    if (m_Settings.moveWithTransform) {
        Matrix4x4f local;
        MultiplyMatrices3x4(m_State.worldToLocal, emission, local);
        emission = local;
        velocity = m_State.worldToLocal.MultiplyVector3(velocity);
    }

    ParticleBuffer& p = intoStaging ? m_StagingParticles : m_Particles;
    size_t first = 0;
    if (!GrowForEmission(p, request.total, first))
        return;
    const float to = m_Settings.looping ? std::fmod(request.intervalStart, m_Settings.lengthInSec) : request.intervalStart;
    const EmissionSpan span{to, request.intervalLength, {request.total, request.continuous}, 0};
    StartParticles(p, emission, first, span, request.emission, velocity);
    // An empty buffer means the child may not be listed yet, so it is started now.
    if (first == 0)
        StartAsSubEmitter();
    // Particles of a queued spawn catch up the steps they waited for; immediate spawns waited none.
    const float fixedStep = GetFixedStep();
    if (fixedStep > 0.0001f) {
        // UpdateParticles works on m_Particles, so a staged spawn must come with no waiting time.
        // A wait of 0.05 at a fixed step of 0.02 runs two updates and drops the last 0.01.
        for (float waiting = request.waitingTime; waiting >= fixedStep; waiting -= fixedStep)
            UpdateParticles(first, fixedStep);
    }
}

void ParticleSystem::StartAsSubEmitter() {
    if (!IsGameObjectActive())
        return;
    // Playing lets Update step its particles; stopEmitting holds back its own timed emission and
    // lets EndUpdateAll retire it once empty.
    m_State.playing = m_State.stopEmitting = true;
    AddToManager();
}

} // namespace Orvex
