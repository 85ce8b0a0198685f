// Runtime/Particles/Modules/ExternalForcesModule.h
#pragma once
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>

namespace Orvex {

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemRuntimeState;

// Pushes particles by the scene's wind zones, directional and spherical, times a multiplier.
class ExternalForcesModule : public ParticleSystemModule {
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ExternalForcesModule"; }

    // Main thread: the zones' records for this update, at the time since the scene was loaded.
    static void PrepareWindZones(ParticleSystemRuntimeState& state, float timeSinceLevelLoad);
    static void FreeWindZones(ParticleSystemRuntimeState& state);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                ParticleBuffer& particles, size_t first, size_t end, float dt) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Multiplier, "multiplier");
    }

    float m_Multiplier = 1.0f;
};

} // namespace Orvex
