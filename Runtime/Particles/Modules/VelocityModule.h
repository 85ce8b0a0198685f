// Runtime/Particles/Modules/VelocityModule.h
#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>

namespace Orvex {

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemRuntimeState;

// Adds a velocity of three curves over each particle's normalized age to its animated velocity,
// which every step clears, in local or world space.
class VelocityModule : public ParticleSystemModule {
public:
    VelocityModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "VelocityModule"; }

    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                ParticleBuffer& particles, size_t first, size_t end) const;
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                          ParticleBuffer& particles) const;
    void CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& matrix, float lifetime) const;
    // One axis that fails rules out the closed form for all three.
    // ParticleSystem::RecomputeProceduralSupport asks this only while the module is enabled, so
    // unsuitable curves in a disabled module cost nothing.
    bool CanUseSegmentedPolynomials() const {
        return m_X.CanUseSegmentedPolynomials() && m_Y.CanUseSegmentedPolynomials() && m_Z.CanUseSegmentedPolynomials();
    }

    // ParticleSystem::Transfer hands its own transfer object down to this, so the same body serves
    // writing, reading, id remapping and type trees.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_X, "x");
        transfer.Transfer(m_Y, "y");
        transfer.Transfer(m_Z, "z");
        transfer.Transfer(m_InWorldSpace, "inWorldSpace");
        // Pads after the single-byte flag, so that whatever is transferred next starts aligned.
        transfer.Align();
    }

    MinMaxCurve m_X, m_Y, m_Z;
    // False, the default, takes the three curves in local space.
    bool m_InWorldSpace = false;
};

} // namespace Orvex
