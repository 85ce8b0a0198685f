// Runtime/Particles/Modules/SubModule.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/SubEmitter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Orvex {

class ParticleSystem;

// The systems that particles spawn into at birth, collision and death: up to two of each kind.
// The module runs the birth pass; the system snapshots the children, queues and emits the spawns.
class SubModule : public ParticleSystemModule {
public:
    enum Kind { kBirth = 0, kCollision = 1, kDeath = 2 };
    static constexpr int kMaxSubEmitters = 6;

    SubModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SubModule"; }

    // The references of a kind that resolve to a live system: 0, 1 or 2; 0 for any other kind.
    int GetSubEmitterCount(int kind) const;
    // The resolved systems of a kind, first reference first; answers their count.
    int GetSubEmittersBirth(ParticleSystem* out[2]) const { return GetSubEmitters(kBirth, out); }
    int GetSubEmittersCollision(ParticleSystem* out[2]) const { return GetSubEmitters(kCollision, out); }
    int GetSubEmittersDeath(ParticleSystem* out[2]) const { return GetSubEmitters(kDeath, out); }
    // All six in the order birth, birth1, collision, collision1, death, death1, packed to the
    // front; the remaining slots are cleared.
    int GetAllSubEmitters(ParticleSystem* out[kMaxSubEmitters]) const;
    // The resolved systems of a kind into out; answers their count, 0 for any other kind.
    int GetSubEmitters(int kind, ParticleSystem* out[2]) const;

    // The birth pass over [first, end): each child spawns while the parent particle's age at the
    // step's start, counted from the child's delay, lies within the child's cycle.
    // spawn(emission state, child index, particle, from, dt, duration) counts and requests.
    template <class Spawn>
    static void Update(const std::vector<SubEmitterSnapshot>& births, ParticleBuffer& particles, size_t first,
                       size_t end, float dt, Spawn&& spawn) {
        const size_t children = std::min(births.size(), static_cast<size_t>(particles.GetAccumulatorCount()));
        for (size_t i = 0; i < children; ++i) {
            const SubEmitterSnapshot& child = births[i];
            for (size_t j = first; j < end; ++j) {
                const float t = std::max(particles.startLifetime[j] - particles.lifetime[j] - dt, 0.0f) - child.startDelay;
                if (!(t >= 0.0f && t < child.duration))
                    continue;
                EmissionModule::State emission{0.0f, particles.accumulatedEmission[i][j]};
                spawn(emission, static_cast<int>(i), j, t, dt, child.duration);
                particles.accumulatedEmission[i][j] = emission.accumulator;
            }
        }
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_SubEmitterBirth[0], "subEmitterBirth");
        transfer.Transfer(m_SubEmitterBirth[1], "subEmitterBirth1");
        transfer.Transfer(m_SubEmitterCollision[0], "subEmitterCollision");
        transfer.Transfer(m_SubEmitterCollision[1], "subEmitterCollision1");
        transfer.Transfer(m_SubEmitterDeath[0], "subEmitterDeath");
        transfer.Transfer(m_SubEmitterDeath[1], "subEmitterDeath1");
    }

    PPtr<ParticleSystem> m_SubEmitterBirth[2];
    PPtr<ParticleSystem> m_SubEmitterCollision[2];
    PPtr<ParticleSystem> m_SubEmitterDeath[2];

private:
    const PPtr<ParticleSystem>* Slots(int kind) const;
};

} // namespace Orvex
