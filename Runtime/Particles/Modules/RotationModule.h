// Runtime/Particles/Modules/RotationModule.h
#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ModuleCurveLoops.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>

namespace Orvex {

class ParticleBuffer;

// Adds an angular velocity by a curve over each particle's normalized age, radians per second.
class RotationModule : public ParticleSystemModule {
public:
    RotationModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "RotationModule"; }

    void Update(ParticleBuffer& particles, size_t first, size_t end) const;
    // Adds the rotation integrated over each rebuilt particle's age.
    void UpdateProcedural(ParticleBuffer& particles) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Curve, "curve");
    }

    MinMaxCurve m_Curve;
};

// Adds an angular velocity by a curve over the particle's speed mapped into a range.
class RotationBySpeedModule : public ParticleSystemModule {
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "RotationBySpeedModule"; }

    void CheckConsistency() { m_Range.y = std::max(m_Range.y, m_Range.x + 0.001f); }
    void Update(ParticleBuffer& particles, size_t first, size_t end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Curve, "curve");
        transfer.Transfer(m_Range, "range");
    }

    MinMaxCurve m_Curve;
    StoredRange m_Range;
};

} // namespace Orvex
