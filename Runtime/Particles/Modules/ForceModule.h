// Runtime/Particles/Modules/ForceModule.h
#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <cstddef>

namespace Orvex {

// Holds an acceleration as three curves with two flags, one for the space of the values and one
// for drawing new random values each step. The curves and flags are serialized after the base's
// switch, while the random generator is runtime state and is left out.
struct Matrix4x4f;
class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemRuntimeState;

// Accelerates particles by three curves over their normalized age, in local or world space,
// optionally with fresh random values every step.
class ForceModule : public ParticleSystemModule {
public:
    ForceModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ForceModule"; }

    // Not const, unlike UpdateProcedural, so this is the path that can advance m_Random.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                ParticleBuffer& particles, size_t first, size_t end, float dt);
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                          ParticleBuffer& particles) const;
    void CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& matrix, float lifetime) const;
    // One axis that cannot be expressed this way rules out the whole module, since the three axes
    // are handled together.
    bool CanUseSegmentedPolynomials() const {
        return m_X.CanUseSegmentedPolynomials() && m_Y.CanUseSegmentedPolynomials() && m_Z.CanUseSegmentedPolynomials();
    }

    // The order and the names are the stored format. The two one-byte flags come last and are
    // followed by an alignment, so a field added after them changes the layout.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_X, "x");
        transfer.Transfer(m_Y, "y");
        transfer.Transfer(m_Z, "z");
        transfer.Transfer(m_InWorldSpace, "inWorldSpace");
        transfer.Transfer(m_RandomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

    MinMaxCurve m_X, m_Y, m_Z;
    bool m_InWorldSpace = false;
    bool m_RandomizePerFrame = false;

private:
    ParticleRandom m_Random;
};

} // namespace Orvex
