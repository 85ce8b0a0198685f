// Runtime/Particles/PolynomialCurve.h
#pragma once
#include "Runtime/Core/Math/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace Orvex {

// One cubic ((a·x + b)·x + c)·x + d in the local time of its segment.
struct Polynomial {
    float a = 0, b = 0, c = 0, d = 0;
    float Evaluate(float x) const { return ((a * x + b) * x + c) * x + d; }
};

// A curve over [0, 1] fitted once into two cubic segments split at s, so that the modules evaluate
// it per particle without a key search. Integrated once or twice in place it gives the closed
// forms of the procedural simulation.
class PolynomialCurve {
public:
    // At most one key, or two or three keys from within 0.0001 of 0 to within 0.0001 of 1.
    static bool Fits(const AnimationCurve& curve);
    bool Build(const AnimationCurve& curve, float scale);
    void BuildConstant(float value);

    float Evaluate(float t) const {
        return t <= m_SplitTime ? m_Segments[0].Evaluate(t) : m_Segments[1].Evaluate(t - m_SplitTime);
    }
    void Integrate();
    float EvaluateIntegral(float t) const;
    void DoubleIntegrate();
    float EvaluateDoubleIntegral(float t) const;
    std::pair<float, float> IntegralRange() const;
    std::pair<float, float> DoubleIntegralRange() const;

private:
    Polynomial m_Segments[2];
    float m_SplitTime = 1.0f;
    float m_VelocityAtSplit = 0.0f;
};

// The real roots of A·x³ + B·x² + C·x + D; returns how many it wrote (0 to 3).
int SolveCubic(float A, float B, float C, float D, float roots[3]);

// The cubic of the segment between keys left and left + 1, in the time since the left key.
Polynomial SegmentCubic(const AnimationCurve& curve, int left);

inline void IncludeInRange(std::pair<float, float>& range, float value) {
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}

// The range of a value over samples at 0.05, 0.10, ..., 1.00, starting from (0, 0).
template <class Curve>
std::pair<float, float> SampleDoubleIntegralRange(const Curve& curve) {
    std::pair<float, float> range(0.0f, 0.0f);
    float t = 0.0f;
    for (int i = 0; i < 20; ++i) {
        t += 0.05f;
        IncludeInRange(range, curve.EvaluateDoubleIntegral(t));
    }
    return range;
}

} // namespace Orvex
