// Runtime/Particles/Modules/ClampVelocityModule.h
#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>

namespace Orvex {

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemRuntimeState;

// Limits how fast particles move over their life, by speed or per axis, removing a fraction of
// the excess every step.
class ClampVelocityModule : public ParticleSystemModule {
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ClampVelocityModule"; }

    // Brings the dampen fraction into 0..1 and the scalars of all four curves to 0 or above, as
    // Update assumes.
    void CheckConsistency();
    // Handles indices first up to but excluding end, and changes nothing in the buffer except
    // velocity.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                ParticleBuffer& particles, size_t first, size_t end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_X, "x");
        transfer.Transfer(m_Y, "y");
        transfer.Transfer(m_Z, "z");
        transfer.Transfer(m_Magnitude, "magnitude");
        transfer.Transfer(m_SeparateAxis, "separateAxis");
        transfer.Transfer(m_InWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(m_Dampen, "dampen");
    }

    // The first three apply when m_SeparateAxis is set, m_Magnitude when it is not.
    MinMaxCurve m_X, m_Y, m_Z, m_Magnitude;
    // Read in the per-axis path alone; the speed limit ignores it.
    bool m_InWorldSpace = false;
    bool m_SeparateAxis = false;
    // Share of the excess removed per Update: 0 disables the limit, 1 enforces it fully.
    float m_Dampen = 1.0f;
};

} // namespace Orvex
