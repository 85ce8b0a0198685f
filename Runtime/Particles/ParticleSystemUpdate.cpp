/*
 * Steps the listed particle systems once per frame, in jobs where a scheduler takes them.
 * BeginUpdateAll prepares the systems, shares out ray casts and submits the jobs; SyncJobs waits
 * and finishes the systems whose jobs ran; EndUpdateAll sends collision messages and retires empty
 * systems. Inside a job, Update turns the frame's time into steps, and a step moves the living
 * particles before timed emission adds new ones. A job queues spawns for child systems rather than
 * touching them, and FinishUpdate carries those out afterwards.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

// Shorter frames are skipped whole, and the emitter's velocity is not divided by them.
constexpr float kMinFrameDelta = 0.0001f;
constexpr float kDefaultFixedStep = 0.02f;

// The listed systems and the frame's jobs; main thread only.
struct ActiveSystems {
    ActiveSystems() { systems.reserve(32); }
    std::vector<ParticleSystem*> systems;
    bool jobsOutstanding = false;
    // Group A holds the systems that cast rays, group B the others; -1 means no open group.
    int32_t groupA = -1;
    int32_t groupB = -1;
};

ActiveSystems& GetActiveSystems() {
    static ActiveSystems active;
    return active;
}

JobScheduler* g_UpdateScheduler = nullptr;

JobScheduler* UpdateScheduler() {
    return g_UpdateScheduler != nullptr ? g_UpdateScheduler : GetJobScheduler();
}

float GetFrameDelta() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// A failed growth is told once: the next ones would repeat it every frame.
void ReportGrowthFailure(int32_t instanceID) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        ReportLogMessage("Particle system could not grow its particle buffer; emission skipped", 0, __FILE__, __LINE__,
                         1, instanceID, 0);
}

// Resets the group to -1, so a second wait on it does nothing. Without a scheduler the work
// already ran inline.
void WaitAndClose(JobScheduler* scheduler, int32_t& group) {
    if (scheduler != nullptr && group >= 0)
        scheduler->WaitForGroup(group);
    group = -1;
}

} // namespace

void ParticleSystem::AddToManager() {
    if (IsListed())
        return;
    std::vector<ParticleSystem*>& systems = GetActiveSystems().systems;
    m_ListIndex = static_cast<int32_t>(systems.size());
    systems.push_back(this);
}

// Fills the gap with the last system, so the order changes: removing A from A, B, C leaves C, B. A
// loop that removes must look at the same index again. With m_JobSubmitted cleared, SyncJobs will
// not finish a system that is listed again later.
void ParticleSystem::RemoveFromManager() {
    if (!IsListed())
        return;
    std::vector<ParticleSystem*>& systems = GetActiveSystems().systems;
    ParticleSystem* last = systems.back();
    systems[static_cast<size_t>(m_ListIndex)] = last;
    last->m_ListIndex = m_ListIndex;
    systems.pop_back();
    m_ListIndex = -1;
    m_JobSubmitted = false;
}

size_t ParticleSystem::GetActiveSystemCount() {
    return GetActiveSystems().systems.size();
}

bool ParticleSystem::AreJobsOutstanding() {
    return GetActiveSystems().jobsOutstanding;
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<ParticleSystemRenderer*>(
                                       gameObject->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
                                 : nullptr;
}

int32_t ParticleSystem::GetRenderMode() const {
    const ParticleSystemRenderer* renderer = GetRenderer();
    return renderer != nullptr ? renderer->m_RenderMode : kRenderModeBillboard;
}

void ParticleSystem::SetUpdateScheduler(JobScheduler* scheduler) {
    // Ignored while jobs are out, because SyncJobs must wait on the scheduler that opened the
    // groups.
    if (!GetActiveSystems().jobsOutstanding)
        g_UpdateScheduler = scheduler;
}

// Every system is prepared before the first job starts, since preparing one writes flags into its
// child systems, which may be in the list too. Group B may still be running when this returns;
// SyncJobs has to close it.
void ParticleSystem::BeginUpdateAll() {
    const float dt = GetFrameDelta();
    if (dt < kMinFrameDelta)
        return;
    ActiveSystems& active = GetActiveSystems();
    std::vector<ParticleSystem*>& systems = active.systems;
    for (size_t i = 0; i < systems.size();) {
        ParticleSystem* system = systems[i];
        if (!system->IsGameObjectActive()) {
            system->RemoveFromManager();
            continue;
        }
        system->m_State.inFrameUpdate = true;
        system->PrepareForUpdate(dt);
        ++i;
    }
    active.jobsOutstanding = true;
    ShareRaycastBudget(systems);

    // Systems that cast rays run in a group of their own, done before anything else moves.
    int32_t budgeted = 0;
    for (ParticleSystem* system : systems)
        budgeted += system->m_State.rayBudget > 0 ? 1 : 0;
    JobScheduler* scheduler = UpdateScheduler();
    if (scheduler != nullptr) {
        active.groupA = budgeted > 0 ? scheduler->BeginGroup(budgeted) : -1;
        active.groupB = scheduler->BeginGroup(static_cast<int32_t>(systems.size()) - budgeted);
    }
    for (ParticleSystem* system : systems) {
        system->m_FrameDelta = dt;
        system->m_JobSubmitted = true;
        const int32_t group = system->m_State.rayBudget > 0 ? active.groupA : active.groupB;
        // Without a scheduler both groups are -1, so the null pointer is not reached; a refused
        // job runs here at once.
        if (group < 0 || !scheduler->SubmitJob(group, &UpdateJob, system, nullptr))
            UpdateJob(system);
    }
    WaitAndClose(scheduler, active.groupA);
}

// Gives systems whose ray cast is due a number of rays for this frame. Quality below 1 gets one
// ray per particle without a cap; the rest split the quality level's budget, first in even shares,
// then with the leftovers in list order. A budget of 100 over systems of 10, 50 and 80 particles:
// the share is 33, which gives 10, 33 and 33, and the 24 left go out as 17 and 7, ending at 10, 50
// and 40.
void ParticleSystem::ShareRaycastBudget(const std::vector<ParticleSystem*>& systems) {
    std::vector<ParticleSystem*> shared;
    for (ParticleSystem* system : systems) {
        ParticleSystemRuntimeState& state = system->m_State;
        const CollisionModule& collision = *system->m_CollisionModule;
        if (collision.m_Quality != state.collisionQuality) {
            // With a period of 4 the countdown runs 4, 3, 2, 1, 0 and rays are due at 0, so on
            // every fifth frame. With a period of 0 they are due each frame.
            state.collisionPeriod = state.collisionCountdown = collision.m_Quality == 2 ? 4 : 0;
            state.collisionQuality = collision.m_Quality;
        }
        state.rayBudget = 0;
        if (collision.GetEnabled() && collision.m_Type != 0 && state.collisionCountdown == 0) {
            if (collision.m_Quality < 1)
                state.rayBudget = static_cast<int32_t>(system->GetParticleCount());
            else
                shared.push_back(system);
        }
    }
    if (!shared.empty()) {
        const QualitySettings* quality = GetQualitySettings();
        // An index of -1 ends the test below before quality is read, so a missing manager falls
        // back to the default setting.
        const int32_t index = quality != nullptr ? quality->GetCurrentIndex() : -1;
        int32_t total = index >= 0 && index < quality->GetLevelCount() ? quality->GetCurrent().particleRaycastBudget
                                                                        : QualitySettings::QualitySetting{}.particleRaycastBudget;
        const int32_t share = std::max(0, total / static_cast<int32_t>(shared.size()));
        for (ParticleSystem* system : shared) {
            system->m_State.rayBudget = std::min(static_cast<int32_t>(system->GetParticleCount()), share);
            total = std::max(total - system->m_State.rayBudget, 0);
        }
        for (ParticleSystem* system : shared) {
            const int32_t extra = std::min(static_cast<int32_t>(system->GetParticleCount()) - system->m_State.rayBudget, total);
            system->m_State.rayBudget += extra;
            total -= extra;
        }
    }
    for (ParticleSystem* system : systems) {
        ParticleSystemRuntimeState& state = system->m_State;
        state.collisionCountdown = state.collisionCountdown == 0 ? state.collisionPeriod : state.collisionCountdown - 1;
    }
}

void ParticleSystem::SyncJobs() {
    ActiveSystems& active = GetActiveSystems();
    if (!active.jobsOutstanding)
        return;
    WaitAndClose(UpdateScheduler(), active.groupB);
    // Exactly the systems whose jobs ran are finished, whatever the frame's delta is by now. By
    // index: a finish may list the sub-emitters it spawns into.
    for (size_t i = 0; i < active.systems.size(); ++i) {
        ParticleSystem* system = active.systems[i];
        if (!system->m_JobSubmitted)
            continue;
        system->m_JobSubmitted = false;
        system->FinishUpdate();
    }
    active.jobsOutstanding = false;
}

void ParticleSystem::EndUpdateAll() {
    SyncJobs();
    std::vector<ParticleSystem*>& systems = GetActiveSystems().systems;
    // Collected over every system before any is sent: a handler may destroy systems or targets.
    std::vector<ParticleCollisionPair> messages;
    for (ParticleSystem* system : systems) {
        if (!system->IsGameObjectActive() || !system->m_CollisionModule->m_CollisionMessages)
            continue;
        system->m_CollisionEvents.Swap();
        CollectParticleCollisionMessages(system->m_CollisionEvents, system->GetGameObject()->GetInstanceID(), messages);
    }
    SendParticleCollisionMessages(messages);
    // Walks the list afresh, since the handlers may have changed it.
    for (size_t i = 0; i < systems.size();) {
        ParticleSystem* system = systems[i];
        // An empty system stays listed while it may still emit. A retired sub-emitter is listed
        // again when a spawn next finds its buffer empty.
        if (system->GetParticleCount() == 0 && system->m_State.playing && system->m_State.stopEmitting) {
            system->m_State.playing = false;
            system->RemoveFromManager();
            continue;
        }
        ++i;
    }
}

void* ParticleSystem::UpdateJob(void* userData) {
    ParticleSystem* system = static_cast<ParticleSystem*>(userData);
    system->Update(system->m_FrameDelta, false, false);
    return nullptr;
}

// Gathers ahead of the steps what they read later: transforms, gravity, collision planes, wind
// zones and child snapshots. FinishUpdate must follow, as it frees the planes, the wind zones and
// the snapshots. A dt of 0, as Simulate passes, keeps the last emitter velocity.
void ParticleSystem::PrepareForUpdate(float dt) {
    ParticleSystemRuntimeState& state = m_State;
    // Read before the matrices are replaced: a move of 0.5 within 0.02 seconds gives a velocity of
    // 25.
    const Vector3f oldPosition = state.localToWorld.GetPosition();
    if (const Transform* transform = GetGameObject() ? GetGameObject()->GetTransformComponent() : nullptr) {
        state.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        state.worldToLocal = transform->GetWorldToLocalMatrixNoScale();
        state.worldScale = transform->GetWorldScaleLossy();
    }
    if (state.playing && dt > kMinFrameDelta) {
        state.emitterVelocity = m_Settings.moveWithTransform
                                    ? Vector3f(0, 0, 0)
                                    : (state.localToWorld.GetPosition() - oldPosition) * (1.0f / dt);
    }
    IPhysics* physics = GetIPhysics();
    state.worldGravity = physics != nullptr ? physics->GetGravity() : Vector3f(0, 0, 0);
    // Staged particles join first, so that EstimateParticleSteps below counts them.
    AppendStagingParticles();
    if (GetRenderMode() == kRenderModeMesh)
        EnableRotationAxes();
    // Both buffers get the same arrays, because AppendStagingParticles copies one into the other.
    if (m_RotationModule->GetEnabled() || m_RotationBySpeedModule->GetEnabled()) {
        if (!m_Particles.UsesRotationalSpeed())
            m_Particles.EnableRotationalSpeeds();
        if (!m_StagingParticles.UsesRotationalSpeed())
            m_StagingParticles.EnableRotationalSpeeds();
    }
    if (m_SubModule->GetEnabled()) {
        const int births = m_SubModule->GetSubEmitterCount(SubModule::kBirth);
        if (births > 0) {
            m_Particles.SetAccumulatorCount(births);
            m_StagingParticles.SetAccumulatorCount(births);
        }
    }
    const size_t children = PrepareSubEmitters();
    if (state.inFrameUpdate) {
        // Reserved here so that a push in the job stays within the capacity and does not
        // reallocate.
        state.requestCapacity =
            std::min<size_t>(children * EstimateParticleSteps(dt), ParticleSystemRuntimeState::kMaxSubEmitterRequests);
        state.requests.clear();
        state.requests.reserve(state.requestCapacity);
    }
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->PreparePlanes(m_Settings, state);
    if (m_ExternalForcesModule->GetEnabled()) {
        const TimeManager* time = GetTimeManager();
        ExternalForcesModule::PrepareWindZones(state, time != nullptr ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f);
    }
}

float ParticleSystem::GetFixedStep() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFixedDeltaTime() : kDefaultFixedStep;
}

// Long frames split into equal steps no longer than kMaxStep: were it 0.03, a dt of 0.07 would
// give three steps of about 0.0233. A dt within the limit is taken whole.
float ParticleSystem::GetStepSize(float dt, bool fixedStep) {
    if (fixedStep)
        return GetFixedStep();
    return dt > kMaxStep ? dt / std::ceil(dt / kMaxStep) : dt;
}

// Subtracted as floats, so a maximum lowered below the present count gives a negative limit
// instead of wrapping around.
float ParticleSystem::EmissionLimit() const {
    return static_cast<float>(m_InitialModule.m_MaxNumParticles) - static_cast<float>(m_Particles.GetCount());
}

// Local-space particles stay relative to the emitter, so they start from the identity; world-space
// ones need the emitter's placement.
Matrix4x4f ParticleSystem::GetEmissionMatrix() const {
    if (!m_Settings.moveWithTransform)
        return m_State.localToWorld;
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

// Adds the scaled time to accumulatedDt and lets UpdateSteps use it in whole steps; what is left
// waits for the next call. A negative speed counts as 0.
void ParticleSystem::Update(float dt, bool fixedStep, bool procedural) {
    ParticleSystemRuntimeState& state = m_State;
    const float scaled = dt * std::max(0.0f, m_Settings.speed);
    const float step = GetStepSize(scaled, fixedStep);
    // Written as a negation so that a NaN step returns too. A step of 0 would keep the loop in
    // UpdateSteps from ending.
    if (!(step >= 0.00001f))
        return;
    if (state.playing) {
        state.accumulatedDt += scaled;
        // A stopped system stops emitting over distance too; a sub-emitter's parent stops it on
        // purpose and still drives it.
        if (m_EmissionModule.m_Type == kEmissionOverDistance && (!state.stopEmitting || state.isSubEmitter)) {
            // Distance emission happens once for the whole time, ahead of the steps, so
            // UpdateSteps leaves this type out and moves the new particles along with the others.
            float to = state.t + state.accumulatedDt;
            to = m_Settings.looping ? std::fmod(to, m_Settings.lengthInSec) : std::min(to, m_Settings.lengthInSec);
            EmissionSpan span{to, scaled, {}, 0};
            if (m_EmissionModule.GetEnabled()) {
                EmissionModule::State pair{state.emissionInterval, state.emissionRemainder};
                span.count = m_EmissionModule.CalculateEmissionCount(pair, state.emitterVelocity, state.t, to, scaled,
                                                                     m_Settings.lengthInSec, EmissionLimit());
                state.emissionInterval = pair.interval;
                state.emissionRemainder = pair.accumulator;
            }
            EmitParticles(span);
        }
        UpdateSteps(step, procedural);
        if (procedural)
            ProceduralUpdate();
    }
    UpdateBounds();
}

// Wraps or clamps the clock: at length 5, 4.99 plus 0.02 becomes 0.01 when looping and 5
// otherwise.
void ParticleSystem::AdvanceTime(float step) {
    ParticleSystemRuntimeState& state = m_State;
    state.t += step;
    if (m_Settings.looping && state.t > m_Settings.lengthInSec) {
        state.t -= m_Settings.lengthInSec;
        state.loopCount += 1;
    } else if (!m_Settings.looping) {
        state.t = std::min(state.t, m_Settings.lengthInSec);
    }
    // The clock advances at the start of a step, so a request queued in the first of three steps
    // waits for two.
    for (SubEmitterRequest& request : state.requests)
        request.waitingTime += step;
}

void ParticleSystem::UpdateSteps(float step, bool procedural) {
    ParticleSystemRuntimeState& state = m_State;
    // The delay uses up time before any step: 0.1 of delay and 0.25 accumulated leave 0.15 to
    // step.
    if (state.delayCountdown > 0.0f) {
        const float d = state.delayCountdown - state.accumulatedDt;
        state.delayCountdown = std::max(0.0f, d);
        state.accumulatedDt = d > 0.0f ? 0.0f : -d;
    }
    if (state.accumulatedDt < step)
        return;
    const float steps = std::floor(state.accumulatedDt / step);
    // Casting a float beyond the int range is undefined, so the count is capped.
    const int32_t n = steps < static_cast<float>(INT_MAX) ? static_cast<int32_t>(steps) : INT_MAX;
    for (int32_t i = 0; state.accumulatedDt >= step; ++i) {
        const float from = state.t;
        AdvanceTime(step);
        const float to = state.t;
        // The steps still to come tell StartParticles how far ahead the emitter's final position
        // lies: 2, 1, 0 for three steps. Rounding can grant one step more than n, hence the floor
        // of 0.
        const int32_t remaining = std::max(n - 1 - i, 0);
        if (!m_Settings.looping && to >= m_Settings.lengthInSec)
            state.restartOnPlay = state.stopEmitting = true;
        if (procedural) {
            for (ProceduralEmissionRecord& record : state.emissionRecords)
                record.age += step;
        } else {
            // Living particles move before new ones are added, because StartParticles ages the new
            // ones itself.
            UpdateParticles(0, step);
        }
        if (m_EmissionModule.m_Type != kEmissionOverDistance && !state.stopEmitting) {
            EmissionSpan span{to, step, {}, remaining};
            if (m_EmissionModule.GetEnabled()) {
                EmissionModule::State pair{state.emissionInterval, state.emissionRemainder};
                // While recording, m_Particles does not hold the recorded particles, so its count
                // says nothing of the room left; RecordEmission applies the maximum.
                const float limit = procedural ? std::numeric_limits<float>::max() : EmissionLimit();
                span.count = m_EmissionModule.CalculateEmissionCount(pair, state.emitterVelocity, from, to, step,
                                                                     m_Settings.lengthInSec, limit);
                // Written back before anything is emitted, since RecordEmission and EmitParticles
                // read both values from the state.
                state.emissionInterval = pair.interval;
                state.emissionRemainder = pair.accumulator;
            }
            if (procedural)
                RecordEmission(to, step, span.count);
            else
                EmitParticles(span);
        }
        state.accumulatedDt -= step;
        AppendStagingParticles();
        if (!procedural && state.accumulatedDt >= step && m_ExternalForcesModule->GetEnabled())
            UpdateBounds();
    }
}

// Later modules work on what earlier ones left: the clamp follows the modules that add velocity,
// and rotation by speed follows the clamp. The range excludes end.
void ParticleSystem::UpdateModules(ParticleBuffer& p, size_t first, size_t end, float dt) {
    m_InitialModule.Update(m_Settings, m_State, p, first, end, dt);
    if (m_RotationModule->GetEnabled())
        m_RotationModule->Update(p, first, end);
    if (m_VelocityModule->GetEnabled())
        m_VelocityModule->Update(m_Settings, m_State, p, first, end);
    if (m_ForceModule->GetEnabled())
        m_ForceModule->Update(m_Settings, m_State, p, first, end, dt);
    if (m_ExternalForcesModule->GetEnabled())
        m_ExternalForcesModule->Update(m_Settings, m_State, p, first, end, dt);
    if (m_ClampVelocityModule->GetEnabled())
        m_ClampVelocityModule->Update(m_Settings, m_State, p, first, end);
    if (m_RotationBySpeedModule->GetEnabled())
        m_RotationBySpeedModule->Update(p, first, end);
}

void ParticleSystem::Integrate(size_t first, float dt) {
    ParticleBuffer& p = m_Particles;
    for (size_t i = first; i < p.GetCount();) {
        p.lifetime[i] -= dt;
        // A kill moves the last particle, not yet aged, into slot i, so i stays put. A lifetime of
        // exactly 0 survives this step.
        if (p.lifetime[i] < 0.0f)
            KillParticle(i);
        else
            ++i;
    }
    for (size_t i = first; i < p.GetCount(); ++i)
        p.position[i] += (p.velocity[i] + p.animatedVelocity[i]) * dt;
    if (p.UsesRotationalSpeed()) {
        for (size_t i = first; i < p.GetCount(); ++i)
            p.rotation[i] += p.rotationalSpeed[i] * dt;
    }
}

// Modules set the velocities, Integrate applies them, then births and collisions see the new
// positions. The count is read again after Integrate, because deaths shrink the buffer.
void ParticleSystem::UpdateParticles(size_t first, float dt) {
    UpdateModules(m_Particles, first, m_Particles.GetCount(), dt);
    Integrate(first, dt);
    if (m_SubModule->GetEnabled())
        BirthSubEmitters(m_Particles, first, m_Particles.GetCount(), dt);
    if (m_CollisionModule->GetEnabled()) {
        auto kill = [](void* owner, size_t index) { static_cast<ParticleSystem*>(owner)->KillParticle(index); };
        auto collided = [](void* owner, size_t index) {
            ParticleSystem* system = static_cast<ParticleSystem*>(owner);
            const std::vector<SubEmitterSnapshot>& children = system->m_State.subEmitters[SubModule::kCollision];
            for (size_t k = 0; k < children.size(); ++k) {
                // A fresh state and a tiny interval from 0 make this a spawn of its own,
                // independent of earlier collisions.
                EmissionModule::State fresh;
                system->SpawnSubEmitterParticles(system->m_Particles, fresh, SubModule::kCollision,
                                                 static_cast<int>(k), index, 0.0f, 0.0001f, 1.0f);
            }
        };
        if (!m_CollisionModule->m_CollisionMessages)
            m_CollisionEvents.Clear();
        m_CollisionModule->Update(m_Settings, m_State, m_Particles, first, dt, kill, this,
                                  m_CollisionModule->m_CollisionMessages ? &m_CollisionEvents : nullptr, collided);
    }
}

// Children spawn first, while the slot still holds the dying particle; then the last particle
// overwrites it and the count drops. The index must lie below the count, and a loop that kills
// must check the same slot again.
void ParticleSystem::KillParticle(ParticleBuffer& p, size_t index) {
    const std::vector<SubEmitterSnapshot>& children = m_State.subEmitters[SubModule::kDeath];
    for (size_t k = 0; k < children.size(); ++k) {
        EmissionModule::State fresh;
        SpawnSubEmitterParticles(p, fresh, SubModule::kDeath, static_cast<int>(k), index, 0.0f, 0.0001f, 1.0f);
    }
    const size_t last = p.GetCount() - 1;
    p.CopyParticle(index, last);
    p.SetCount(last);
}

void ParticleSystem::EmitParticles(const EmissionSpan& span) {
    if (span.count.total <= 0)
        return;
    size_t first = 0;
    if (!GrowForEmission(m_Particles, span.count.total, first))
        return;
    StartParticles(m_Particles, GetEmissionMatrix(), first, span, {m_State.emissionInterval, m_State.emissionRemainder},
                   m_State.emitterVelocity);
}

// Clamps to the maximum and reports the first new slot: with 990 of 1000 in use, a request for 30
// gives first = 990 and ten particles. If the maximum has dropped below the count, the buffer
// shrinks and first equals its end, so nothing starts. The callers turn away totals of 0 or less.
bool ParticleSystem::GrowForEmission(ParticleBuffer& p, int total, size_t& first) {
    const size_t count = p.GetCount();
    const size_t limit = static_cast<size_t>(std::max(m_InitialModule.m_MaxNumParticles, 0));
    const size_t newCount = std::min(count + static_cast<size_t>(total), limit);
    first = std::min(count, newCount);
    if (p.SetCount(newCount))
        return true;
    ReportGrowthFailure(GetInstanceID());
    return false;
}

// Starts the particles from first on and carries them to the end of the step, as continuous births
// are spread within it. The buffer may be the staging one, so kills and births take p instead of
// m_Particles.
void ParticleSystem::StartParticles(ParticleBuffer& p, const Matrix4x4f& emission, size_t first,
                                    const EmissionSpan& span, const EmissionModule::State& pair,
                                    const Vector3f& emitterVelocity) {
    const ParticleSystemRuntimeState& state = m_State;
    m_InitialModule.Start(m_Settings, p, emission, first, span.to);
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Start(state.worldScale, p, emission, first);
    const float tn = span.to / m_Settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * m_InitialModule.m_InheritVelocity;
    // Speeds are set before the loop below, where a kill pulls in a particle from the end that
    // must already have its velocity.
    for (size_t i = first; i < p.GetCount(); ++i) {
        const float speed = m_InitialModule.m_StartSpeed.Evaluate(tn, ParticleRandom01(p.randomSeed[i], kStartSpeedRandom));
        p.velocity[i] = p.velocity[i] * speed + inherited;
    }
    for (size_t i = first; i < p.GetCount();) {
        const size_t k = i - first;
        float f = 0.0f;
        if (k < static_cast<size_t>(std::max(span.count.continuous, 0))) {
            // f is the part of the step a particle has already lived. Interval 0.25 and
            // accumulator 0.5 give 0.125, 0.375, 0.625 and 0.875; burst particles keep 0. The
            // comparison below also turns a NaN into 0.
            const float product = (static_cast<float>(k) + pair.accumulator) * pair.interval;
            f = product >= 0.0f ? std::min(1.0f, product) : 0.0f;
        }
        const float age = f * span.step;
        UpdateModules(p, i, i + 1, age);
        // The emitter's placement is from the end of the frame, so the start is moved back along
        // its path: velocity 10, f = 0.5, two steps remaining and a step of 0.02 give 10 * 2.5 *
        // 0.02 = 0.5.
        p.position[i] -= emitterVelocity * ((f + static_cast<float>(span.remainingSteps)) * span.step);
        p.lifetime[i] -= age;
        if (p.lifetime[i] < 0.0f) {
            KillParticle(p, i);
            continue;
        }
        p.position[i] += (p.velocity[i] + p.animatedVelocity[i]) * (f * span.step);
        if (p.UsesRotationalSpeed())
            p.rotation[i] += p.rotationalSpeed[i] * (f * span.step);
        if (m_SubModule->GetEnabled())
            BirthSubEmitters(p, i, i + 1, age);
        ++i;
    }
}

void ParticleSystem::AppendStagingParticles() {
    const size_t staged = m_StagingParticles.GetCount();
    if (staged == 0)
        return;
    const size_t count = m_Particles.GetCount();
    // On failure the staged particles stay where they are for the next try.
    if (!m_Particles.SetCount(count + staged)) {
        ReportGrowthFailure(GetInstanceID());
        return;
    }
    m_Particles.CopyFrom(m_StagingParticles, count, m_Particles.UsesAxisOfRotation(), m_Particles.GetAccumulatorCount() > 0);
    m_StagingParticles.SetCount(0);
}

void ParticleSystem::UpdateBounds() {
    ParticleSystemRuntimeState& state = m_State;
    if (m_Particles.GetCount() == 0) {
        state.minBounds = state.maxBounds = Vector3f(0, 0, 0);
        return;
    }
    if (IsProceduralCapable()) {
        UpdateProceduralBounds();
    } else {
        Vector3f minimum = Vector3f::infinity, maximum = -Vector3f::infinity;
        for (const Vector3f& position : m_Particles.position) {
            for (int a = 0; a < 3; ++a) {
                minimum[a] = std::min(minimum[a], position[a]);
                maximum[a] = std::max(maximum[a], position[a]);
            }
        }
        state.minBounds = minimum;
        state.maxBounds = maximum;
    }
    float margin = m_InitialModule.m_StartSize.GetValueRange().second * 0.71f;
    if (m_SizeModule->GetEnabled())
        margin *= m_SizeModule->m_Curve.GetValueRange().second;
    if (m_SizeBySpeedModule->GetEnabled())
        margin *= m_SizeBySpeedModule->m_Curve.GetValueRange().second;
    // A largest size of 2 and a size curve peaking at 1.5 give 2 * 0.71 * 1.5 = 2.13. A negative
    // margin would shrink the box instead of padding it.
    margin = std::max(margin, 0.0f);
    state.minBounds -= Vector3f(margin, margin, margin);
    state.maxBounds += Vector3f(margin, margin, margin);
}

// Bounds a whole lifetime by formula, without reading the particles. Lifetime 2 and speeds from -1
// to 3 span z from -2 to 6; 0 is included because the motion begins there.
void ParticleSystem::UpdateProceduralBounds() {
    ParticleSystemRuntimeState& state = m_State;
    const float lifetime = m_InitialModule.GetMaxLifetime();
    const std::pair<float, float> speeds = m_InitialModule.m_StartSpeed.GetValueRange();
    const float near = lifetime * speeds.first, far = lifetime * speeds.second;
    Vector3f minimum(0, 0, std::min({0.0f, near, far})), maximum(0, 0, std::max({0.0f, near, far}));
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.CalculateProceduralBounds(minimum, maximum, state.worldScale, near, far);
    // Gravity stretches just the side it pulls toward: -10 over a lifetime of 2 adds 0.5 * -10 * 4
    // = -20 to the minimum.
    const Vector3f drop = m_InitialModule.GetGravity(m_Settings, state) * (0.5f * lifetime * lifetime);
    for (int a = 0; a < 3; ++a) {
        maximum[a] += std::max(drop[a], 0.0f);
        minimum[a] += std::min(drop[a], 0.0f);
    }
    Vector3f low, high;
    if (m_VelocityModule->GetEnabled()) {
        m_VelocityModule->CalculateProceduralBounds(low, high, state.localToWorld, lifetime);
        minimum += low;
        maximum += high;
    }
    if (m_ForceModule->GetEnabled()) {
        m_ForceModule->CalculateProceduralBounds(low, high, state.localToWorld, lifetime);
        minimum += low;
        maximum += high;
    }
    state.minBounds = minimum;
    state.maxBounds = maximum;
}

// Must not run beside the system's own job. The order counts: FreeSubEmitters empties the request
// queue, so requests go out first, and staged particles are merged before the renderer gets its
// box.
void ParticleSystem::FinishUpdate() {
    if (!m_State.requests.empty())
        ProcessSubEmitterRequests();
    FreeSubEmitters();
    ExternalForcesModule::FreeWindZones(m_State);
    CollisionModule::FreePlanes(m_State);
    AppendStagingParticles();
    if (ParticleSystemRenderer* renderer = GetRenderer())
        renderer->SetLocalAABB(ParticleSystemRenderer::ComputeRendererLocalAABB(*this));
}

// Starts from the stored color and size and lets the modules change the output arrays, so the
// buffer keeps its own values. The arrays are indexed by particle, not from first, so they need
// room up to end, and separate ranges can be filled by separate calls. frames may be null when no
// frame values are wanted.
void ParticleSystem::ComputeRenderAttributes(ColorRGBA32* colors, float* sizes, float* frames, size_t first,
                                             size_t end) const {
    for (size_t i = first; i < end; ++i) {
        colors[i] = m_Particles.color[i];
        sizes[i] = m_Particles.size[i];
    }
    if (m_ColorModule->GetEnabled())
        m_ColorModule->Update(m_Particles, colors, first, end);
    if (m_ColorBySpeedModule->GetEnabled())
        m_ColorBySpeedModule->Update(m_Particles, colors, first, end);
    if (m_SizeModule->GetEnabled())
        m_SizeModule->Update(m_Particles, sizes, first, end);
    if (m_SizeBySpeedModule->GetEnabled())
        m_SizeBySpeedModule->Update(m_Particles, sizes, first, end);
    if (frames == nullptr)
        return;
    if (m_UVModule->GetEnabled())
        m_UVModule->Update(m_Particles, frames, first, end);
    else
        std::fill(frames + first, frames + end, 0.0f);
}

} // namespace Orvex
