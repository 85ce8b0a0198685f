// Runtime/Particles/Modules/SubModule.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

namespace Orvex {

class ParticleSystem;

// The systems that particles spawn into at birth, collision and death. The references are stored
// and kept; sub-emitters do not emit yet, so the system treats the module as off.
class SubModule : public ParticleSystemModule {
public:
    SubModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SubModule"; }

    bool IsSimulated() const { return false; }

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
};

} // namespace Orvex
