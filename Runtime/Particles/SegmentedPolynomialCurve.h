// Runtime/Particles/SegmentedPolynomialCurve.h
#pragma once
#include "Runtime/Particles/PolynomialCurve.h"

namespace Orvex {

// A curve over [0, 1] as up to eight cubic segments, one per key pair plus constant lead-in and
// tail segments, with the offsets that make its integrals continuous: the form the procedural
// simulation integrates.
class SegmentedPolynomialCurve {
public:
    static constexpr int kMaxSegments = 8;

    static bool Fits(const AnimationCurve& curve);
    // The number of segments a curve needs.
    static int SegmentsNeeded(const AnimationCurve& curve);
    bool Build(const AnimationCurve& curve, float scale);

    float Evaluate(float t) const;
    void Integrate();
    void DoubleIntegrate();
    float EvaluateDoubleIntegral(float t) const;
    std::pair<float, float> IntegralRange() const;
    std::pair<float, float> DoubleIntegralRange() const { return SampleDoubleIntegralRange(*this); }
    int GetSegmentCount() const { return m_SegmentCount; }

private:
    // The first segment whose end time is not before t, or -1 beyond the last.
    int FindSegment(float t) const;
    float SegmentStart(int i) const { return i == 0 ? 0.0f : m_EndTimes[i - 1]; }
    void ComputeIntegralOffsets();

    Polynomial m_Segments[kMaxSegments];
    float m_Integral[kMaxSegments] = {};
    float m_DoubleIntegral[kMaxSegments] = {};
    float m_EndTimes[kMaxSegments] = {};
    int m_SegmentCount = 1;
};

} // namespace Orvex
