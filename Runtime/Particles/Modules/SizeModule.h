// Runtime/Particles/Modules/SizeModule.h
#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ModuleCurveLoops.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>

namespace Orvex {

class ParticleBuffer;

// Scales the drawn size of each particle by a curve over its normalized age.
class SizeModule : public ParticleSystemModule {
public:
    SizeModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SizeModule"; }

    void Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Curve, "curve");
    }

    MinMaxCurve m_Curve;
};

// Scales the drawn size by a curve over the particle's speed mapped into a range.
class SizeBySpeedModule : public ParticleSystemModule {
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SizeBySpeedModule"; }

    void CheckConsistency() { m_Range.x = std::min(m_Range.x, m_Range.y - 0.001f); }
    void Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const;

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
