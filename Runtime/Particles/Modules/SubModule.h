// Runtime/Particles/Modules/SubModule.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

namespace Orvex {

class ParticleSystem;

// The systems that particles spawn into at birth, collision and death: up to two of each kind.
// The references resolve and count; the spawning itself is not simulated yet.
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
    int GetSubEmitters(int kind, ParticleSystem* out[2]) const;
    const PPtr<ParticleSystem>* Slots(int kind) const;
};

} // namespace Orvex
