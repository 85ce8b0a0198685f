/*
 * Turns a colour property into one colour for a normalized time and a random byte, working in
 * integers on 16-bit times and 8-bit fractions. PrepareEvaluation compiles the gradients into
 * tables, which Evaluate then reads per particle. EvaluateKeys needs no such preparation, since it
 * asks the gradients themselves. Both pick their source by the same state, so the tables have to
 * be prepared under the state they are evaluated in.
 */
#include "Runtime/Particles/MinMaxGradient.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr ColorRGBA32 kWhite{0xFFFFFFFFu};

uint8_t LerpChannel(uint8_t a, uint8_t b, uint32_t f) {
    // Signed, so a falling channel works too: 200 to 100 at f = 128 gives -12800 >> 8 = -50, hence
    // 150.
    const int32_t difference = static_cast<int32_t>(b) - static_cast<int32_t>(a);
    return static_cast<uint8_t>(static_cast<int32_t>(a) + ((difference * static_cast<int32_t>(f)) >> 8));
}

} // namespace

uint32_t NormalizedTimeToGradientTime(float t) {
    // Written as a negated comparison so that NaN also lands here, before the float to integer
    // cast, which is undefined for it.
    if (!(t > 0.0f))
        return 0;
    if (t >= 1.0f)
        return GradientNEW::kEndTime;
    return static_cast<uint32_t>(t * 65535.0f + 0.5f);
}

ColorRGBA32 LerpColorFixed(ColorRGBA32 a, ColorRGBA32 b, uint32_t f) {
    ColorRGBA32 out;
    out.r = LerpChannel(a.r, b.r, f);
    out.g = LerpChannel(a.g, b.g, f);
    out.b = LerpChannel(a.b, b.b, f);
    out.a = LerpChannel(a.a, b.a, f);
    return out;
}

ColorRGBA32 EvaluateOptimizedGradient(const OptimizedGradient& table, uint32_t time) {
    const int count = table.count;
    if (count < 2)
        return kWhite;
    // Keeps time - times[j - 1] below from wrapping around as an unsigned value; times must ascend
    // for the clamp to be valid.
    time = std::clamp(time, table.times[0], table.times[count - 1]);
    int j = 1;
    // Stops at the first key at or after time, or at the last key, so j - 1 and j are both valid
    // indices.
    while (j < count - 1 && table.times[j] < time)
        ++j;
    const uint32_t f = ((time - table.times[j - 1]) * table.reciprocals[j]) >> 16;
    return LerpColorFixed(ColorRGBA32(table.colors[j - 1]), ColorRGBA32(table.colors[j]), f);
}

MinMaxGradient::MinMaxGradient() = default;

void MinMaxGradient::PrepareEvaluation(OptimizedGradient& max, OptimizedGradient& min) const {
    m_MaxGradient.InitializeOptimized(max);
    // Otherwise min stays as the caller passed it, which is fine because Evaluate reads it in this
    // state alone.
    if (m_MinMaxState == kRandomBetweenGradients)
        m_MinGradient.InitializeOptimized(min);
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint8_t g, const OptimizedGradient& max,
                                     const OptimizedGradient& min) const {
    switch (m_MinMaxState) {
    case kSingleGradient:
        return EvaluateOptimizedGradient(max, NormalizedTimeToGradientTime(t));
    case kRandomBetweenColors:
        // A byte stops at 255/256 of the way: from 0 to 255, g = 255 yields 254.
        return LerpColorFixed(m_MinColor, m_MaxColor, g);
    case kRandomBetweenGradients: {
        const uint32_t time = NormalizedTimeToGradientTime(t);
        return LerpColorFixed(EvaluateOptimizedGradient(min, time), EvaluateOptimizedGradient(max, time), g);
    }
    default:
        return m_MaxColor;
    }
}

ColorRGBA32 MinMaxGradient::EvaluateKeys(float t, uint8_t g) const {
    switch (m_MinMaxState) {
    case kSingleGradient:
        return m_MaxGradient.Evaluate(NormalizedTimeToGradientTime(t));
    case kRandomBetweenColors:
        return LerpColorFixed(m_MinColor, m_MaxColor, g);
    case kRandomBetweenGradients: {
        const uint32_t time = NormalizedTimeToGradientTime(t);
        return LerpColorFixed(m_MinGradient.Evaluate(time), m_MaxGradient.Evaluate(time), g);
    }
    default:
        return m_MaxColor;
    }
}

} // namespace Orvex
