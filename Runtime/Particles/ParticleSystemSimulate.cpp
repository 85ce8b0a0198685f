/*
 * Moves a particle system straight to a given time outside the frame loop, and builds particles by
 * formula where that suffices. A restart spends the start delay, asks ComputeSimulationWindow how
 * little time still has to be stepped, then runs Update over that window in fixed steps; without a
 * restart Update advances the present state. On the procedural path the steps merely log emissions
 * through RecordEmission, and ProceduralUpdate turns the log into particles at the end. Both paths
 * meet in FinishUpdate and leave the system not playing and unlisted.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex {

namespace {

constexpr const char* kPrecisionMessage =
    "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value.";

} // namespace

void ParticleSystem::AutoPrewarm() {
    if (m_Settings.prewarm && m_Settings.looping)
        Simulate(0.0f, true);
}

void ParticleSystem::ClearAndStop() {
    m_State.restartOnPlay = m_State.stopEmitting = true;
    Clear(true);
}

void ParticleSystem::Simulate(float t, bool restart) {
    ParticleSystemRuntimeState& state = m_State;
    // With this flag off, sub-emitter spawns go straight into the child's staging buffer instead
    // of the request queue.
    state.inFrameUpdate = false;
    if (restart) {
        m_InitialModule.ResetSeed(m_Settings);
        m_ShapeModule.ResetSeed(m_Settings);
        state.restartOnPlay = state.stopEmitting = true;
        Clear(true);
        Play(false);
        // The delay eats simulated time first: a delay of 2 with t = 5 leaves t = 3, while t = 0.5
        // leaves a delay of 1.5 and t = 0.
        if (state.delayCountdown > 0.0f) {
            const float d = state.delayCountdown - t;
            state.delayCountdown = std::max(0.0f, d);
            t = d > 0.0f ? 0.0f : -d;
        }
        float window;
        if (!ComputeSimulationWindow(t, window)) {
            ClearAndStop();
            RemoveFromManager();
            return;
        }
        PrepareForUpdate(0.0f);
        const bool procedural = IsProceduralCapable();
        Update(window, true, procedural);
    } else {
        // Update steps nothing unless the system is playing.
        state.playing = true;
        PrepareForUpdate(0.0f);
        Update(t, true, false);
    }
    FinishUpdate();
    state.playing = state.restartOnPlay = false;
    RemoveFromManager();
}

float ParticleSystem::GetLongestSubEmitterLifetime(float base) const {
    std::vector<const ParticleSystem*> path;
    return LongestSubEmitterLifetime(base, path);
}

// A system already on the path down to here closes a cycle and counts 0.
float ParticleSystem::LongestSubEmitterLifetime(float base, std::vector<const ParticleSystem*>& path) const {
    path.push_back(this);
    ParticleSystem* slots[SubModule::kMaxSubEmitters];
    const int count = m_SubModule->GetAllSubEmitters(slots);
    float longest = 0.0f;
    for (int i = 0; i < count; ++i) {
        const ParticleSystem* child = slots[i];
        if (std::find(path.begin(), path.end(), child) != path.end())
            continue;
        // Lifetimes add up along a chain, since a child may be born as its parent dies: 2, then 3,
        // then 1 gives 6.
        const float sum = child->m_InitialModule.GetMaxLifetime() + base;
        longest = std::max({longest, sum, child->LongestSubEmitterLifetime(sum, path)});
    }
    path.pop_back();
    return longest;
}

// Sets the clock and the emission remainder to the moment the window opens, so that particles dead
// by time t need no stepping. Returns false when a non-looping system has outlived its last
// particle, or when floats are too coarse for the step. Prewarm with t = 0, lifetime 3 and
// duration 5: b = -3 wraps to 2, the clock starts at 2, and a window of 3 ends on the loop's edge
// at 5.
bool ParticleSystem::ComputeSimulationWindow(float t, float& window) {
    const float h = GetFixedStep();
    const float duration = m_Settings.lengthInSec;
    const float longest = m_InitialModule.GetMaxLifetime();
    if (!m_Settings.looping && longest + duration < t)
        return false;
    const float lifetime = std::max(m_SubModule->GetEnabled() ? GetLongestSubEmitterLifetime(longest) : 0.0f, longest);
    const float m = std::fmod(t, h);
    float b = t - lifetime - m;
    window = m + lifetime;
    float sign = 1.0f;
    float span = 0.0f;
    if (!m_Settings.prewarm)
        window = std::min(window, t);
    if (!m_Settings.prewarm && b < 0.0f) {
        b = 0.0f;
    } else {
        sign = b >= 0.0f ? 1.0f : -1.0f;
        span = std::fabs(b);
        if (b < 0.0f)
            b = std::fmod(b, duration) + duration;
    }
    m_State.t = std::fmod(b, duration);
    span += b;
    // At 1048576 a float moves in steps of 0.125, so adding 0.02 changes nothing and the loop
    // below would never end.
    if (b + h <= b || span + h <= span) {
        ReportLogMessage(kPrecisionMessage, 0, __FILE__, __LINE__, 1, GetInstanceID(), 0);
        return false;
    }
    float remainder = 0.0f;
    if (b + 0.0001f < span && m_EmissionModule.GetEnabled()) {
        EmissionModule::State scratch;
        for (float from = b; from + 0.0001f < span; from += h) {
            m_EmissionModule.CalculateEmissionCount(scratch, Vector3f(0, 0, 0), std::fmod(from, duration),
                                                    std::fmod(from + h, duration), h, duration,
                                                    static_cast<float>(m_InitialModule.m_MaxNumParticles));
        }
        remainder = scratch.accumulator;
    }
    if (sign < 0.0f)
        remainder = 1.0f - remainder;
    m_State.emissionRemainder = remainder + 0.0001f;
    return true;
}

void ParticleSystem::RecordEmission(float to, float step, const EmissionModule::Count& count) {
    DynamicArray<ProceduralEmissionRecord>& records = m_State.emissionRecords;
    int64_t sum = 0;
    for (const ProceduralEmissionRecord& record : records)
        sum += record.count;
    // The records together stay within the maximum: with 900 recorded, a maximum of 1000 and 150
    // asked for, 100 are added.
    const int64_t made = std::min<int64_t>(sum + count.total, m_InitialModule.m_MaxNumParticles) - sum;
    if (made <= 0)
        return;
    records.push_back({to, 0.0f, m_State.emissionRemainder, m_State.emissionInterval * step,
                       static_cast<int32_t>(made), std::min(count.continuous, static_cast<int32_t>(made))});
}

void ParticleSystem::ProceduralUpdate() {
    ParticleBuffer& p = m_Particles;
    p.SetCount(0);
    const Matrix4x4f emission = GetEmissionMatrix();
    const Vector3f gravity = m_InitialModule.GetGravity(m_Settings, m_State);
    DynamicArray<ProceduralEmissionRecord>& records = m_State.emissionRecords;
    for (size_t r = 0; r < records.size();) {
        const ProceduralEmissionRecord record = records[r];
        const size_t first = p.GetCount();
        m_InitialModule.StartProcedural(m_Settings, m_State, p, record);
        if (p.GetCount() == first) {
            // No particle came from this record, so the last one takes its place and r stays put
            // to look at it.
            records[r] = records.back();
            records.resize_uninitialized(records.size() - 1);
            continue;
        }
        if (m_ShapeModule.GetEnabled())
            m_ShapeModule.Start(m_State.worldScale, p, emission, first);
        const float tn = record.time / m_Settings.lengthInSec;
        for (size_t i = first; i < p.GetCount(); ++i) {
            const size_t k = i - first;
            const float speed = m_InitialModule.m_StartSpeed.Evaluate(tn, ParticleRandom01(p.randomSeed[i], kStartSpeedRandom));
            p.velocity[i] = p.velocity[i] * speed;
            const float spread = k < static_cast<size_t>(record.continuousCount) ? 1.0f : 0.0f;
            // Continuous particles were born at intervals before the record's time: with spacing
            // 0.004 and remainder 0.5, the third is 2.5 * 0.004 = 0.01 older than the record.
            // Burst particles share the record's age.
            const float age = record.age + (static_cast<float>(k) + record.emissionRemainder) * record.spacing * spread;
            // The position needs the starting velocity, so gravity is added to the velocity
            // afterwards.
            p.position[i] += p.velocity[i] * age + gravity * (0.5f * age * age);
            p.velocity[i] += gravity * age;
        }
        ++r;
    }
    if (m_RotationModule->GetEnabled())
        m_RotationModule->UpdateProcedural(p);
    if (m_VelocityModule->GetEnabled())
        m_VelocityModule->UpdateProcedural(m_Settings, m_State, p);
    if (m_ForceModule->GetEnabled())
        m_ForceModule->UpdateProcedural(m_Settings, m_State, p);
}

} // namespace Orvex

