// Runtime/Particles/MinMaxGradient.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/OptimizedGradient.h"

#include <cstdint>

namespace Orvex {

enum MinMaxGradientState : int16_t {
    kFixedColor = 0,
    kSingleGradient = 1,
    kRandomBetweenColors = 2,
    kRandomBetweenGradients = 3,
};

// The 16-bit gradient time of a normalized time: 0 below 0 and for NaN, 65535 from 1 on.
uint32_t NormalizedTimeToGradientTime(float t);
// Per channel a + (((b - a) × f) >> 8), the shift rounding toward negative infinity; f in 0..256.
ColorRGBA32 LerpColorFixed(ColorRGBA32 a, ColorRGBA32 b, uint32_t f);
// A compiled gradient at a 16-bit time; white when it has fewer than two times.
ColorRGBA32 EvaluateOptimizedGradient(const OptimizedGradient& table, uint32_t time);

// A colour module property: a colour, a gradient, or a random colour between two colours or two
// gradients. Per-particle work goes through gradient tables compiled once per update.
class MinMaxGradient {
public:
    MinMaxGradient();

    static const char* GetTypeString() { return "MinMaxGradient"; }

    // The max gradient's table, and in RandomBetweenGradients the min gradient's.
    void PrepareEvaluation(OptimizedGradient& max, OptimizedGradient& min) const;
    // Through the tables PrepareEvaluation filled; g is the random byte.
    ColorRGBA32 Evaluate(float t, uint8_t g, const OptimizedGradient& max, const OptimizedGradient& min) const;
    // Key by key: the initial module's start colour.
    ColorRGBA32 EvaluateKeys(float t, uint8_t g) const;

    MinMaxGradientState GetState() const { return static_cast<MinMaxGradientState>(m_MinMaxState); }
    void SetState(MinMaxGradientState state) { m_MinMaxState = state; }
    GradientNEW& GetMaxGradient() { return m_MaxGradient; }
    GradientNEW& GetMinGradient() { return m_MinGradient; }
    ColorRGBA32& GetMinColor() { return m_MinColor; }
    ColorRGBA32& GetMaxColor() { return m_MaxColor; }
    const ColorRGBA32& GetMaxColor() const { return m_MaxColor; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_MaxGradient, "maxGradient");
        transfer.Transfer(m_MinGradient, "minGradient");
        transfer.Transfer(m_MinColor, "minColor");
        transfer.Transfer(m_MaxColor, "maxColor");
        transfer.Transfer(m_MinMaxState, "minMaxState");
        transfer.Align();
    }

private:
    GradientNEW m_MaxGradient;
    GradientNEW m_MinGradient;
    ColorRGBA32 m_MinColor{0xFFFFFFFFu};
    ColorRGBA32 m_MaxColor{0xFFFFFFFFu};
    int16_t m_MinMaxState = kFixedColor;
};

} // namespace Orvex
