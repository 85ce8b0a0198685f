// Runtime/Particles/Modules/ColorModule.h
#pragma once
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/Modules/ModuleCurveLoops.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <algorithm>
#include <cstddef>

namespace Orvex {

class ParticleBuffer;

// Tints each drawn particle by a gradient over its normalized age.
class ColorModule : public ParticleSystemModule {
public:
    ColorModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ColorModule"; }

    // Multiplies colors[i] for i from first up to but excluding end; the array shares its indices
    // with the particle buffer.
    void Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Gradient, "gradient");
    }

    // Sampled from birth at time 0 to the end of life at 1.
    MinMaxGradient m_Gradient;
};

// Tints each drawn particle by a gradient over its speed mapped into a range.
class ColorBySpeedModule : public ParticleSystemModule {
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "ColorBySpeedModule"; }

    // Keeps the lower bound at least 0.001 under the upper one so the range has a width to map
    // over: (5, 5) becomes (4.999, 5). The upper bound is left alone.
    void CheckConsistency() { m_Range.x = std::min(m_Range.x, m_Range.y - 0.001f); }
    // Speed here is the length of own plus animated velocity; speeds mapped outside 0..1 take the
    // gradient's end colours.
    void Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Gradient, "gradient");
        transfer.Transfer(m_Range, "range");
    }

    MinMaxGradient m_Gradient;
    // x is the speed at the gradient's start, y the speed at its end.
    StoredRange m_Range;
};

} // namespace Orvex
