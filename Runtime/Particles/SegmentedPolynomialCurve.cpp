/*
 * Converts a curve into consecutive cubics with their end times, then integrates them once or
 * twice in place. Build comes first, followed by one call of either Integrate or DoubleIntegrate;
 * both store the accumulated value at each segment's start, so evaluation needs only the segment
 * holding t. Evaluate and IntegralRange belong with Integrate, EvaluateDoubleIntegral with
 * DoubleIntegrate.
 */
#include "Runtime/Particles/SegmentedPolynomialCurve.h"

#include <algorithm>

namespace Orvex {

namespace {

// The last segment ends a little past 1, so a time that rounding pushes just over 1 still finds a
// segment.
constexpr float kLastEndTime = 1.01f;

Polynomial Constant(float value) {
    Polynomial p;
    p.d = value;
    return p;
}

float SegmentIntegral(const Polynomial& p, float length) {
    const float L = length;
    return L * (p.d + L * (p.c / 2.0f + L * (p.b / 3.0f + L * p.a / 4.0f)));
}

} // namespace

int SegmentedPolynomialCurve::SegmentsNeeded(const AnimationCurve& curve) {
    const int count = curve.GetKeyCount();
    if (count == 0)
        return 0;
    // Keys at 0.2, 0.5 and 0.8 need two segments between them plus a lead-in and a tail, four in
    // all. The comparisons are exact, so a key at 0.0001 still costs a lead-in.
    return (count - 1) + (curve.GetKey(0).time != 0.0f ? 1 : 0) + (curve.GetKey(count - 1).time != 1.0f ? 1 : 0);
}

bool SegmentedPolynomialCurve::Fits(const AnimationCurve& curve) {
    return SegmentsNeeded(curve) < kMaxSegments + 1;
}

// The reset comes before the fit test, so a rejected curve leaves a single zero segment here, not
// the previous contents.
bool SegmentedPolynomialCurve::Build(const AnimationCurve& curve, float scale) {
    *this = SegmentedPolynomialCurve();
    m_EndTimes[0] = kLastEndTime;
    const int count = curve.GetKeyCount();
    if (!Fits(curve))
        return false;
    if (count == 1) {
        m_Segments[0] = Constant(curve.GetKey(0).value);
    } else if (count >= 2) {
        int n = 0;
        if (curve.GetKey(0).time != 0.0f) {
            m_Segments[n] = Constant(curve.GetKey(0).value);
            m_EndTimes[n++] = curve.GetKey(0).time;
        }
        for (int i = 0; i + 1 < count; ++i) {
            m_Segments[n] = SegmentCubic(curve, i);
            m_EndTimes[n++] = curve.GetKey(i + 1).time;
        }
        if (curve.GetKey(count - 1).time != 1.0f) {
            m_Segments[n] = Constant(curve.GetKey(count - 1).value);
            m_EndTimes[n++] = 1.0f;
        }
        m_SegmentCount = n;
        // Replaces the end of whichever segment came last, a tail or a cubic. Keys at 0.2, 0.5 and
        // 0.8 give ends of 0.2, 0.5, 0.8 and 1.01.
        m_EndTimes[n - 1] = kLastEndTime;
    }
    for (Polynomial& p : m_Segments) {
        p.a *= scale;
        p.b *= scale;
        p.c *= scale;
        p.d *= scale;
    }
    return true;
}

int SegmentedPolynomialCurve::FindSegment(float t) const {
    for (int i = 0; i < m_SegmentCount; ++i) {
        if (t <= m_EndTimes[i])
            return i;
    }
    return -1;
}

// Returns the running integral, not the curve's own value: the offset of the segment plus its
// integrated cubic in local time.
float SegmentedPolynomialCurve::Evaluate(float t) const {
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const Polynomial& p = m_Segments[i];
    const float x = t - SegmentStart(i);
    return m_Integral[i] + x * (p.d + x * (p.c + x * (p.b + p.a * x)));
}

void SegmentedPolynomialCurve::ComputeIntegralOffsets() {
    m_Integral[0] = 0.0f;
    for (int i = 1; i < m_SegmentCount; ++i)
        m_Integral[i] = m_Integral[i - 1] + SegmentIntegral(m_Segments[i - 1], m_EndTimes[i - 1] - SegmentStart(i - 1));
}

void SegmentedPolynomialCurve::Integrate() {
    ComputeIntegralOffsets();
    for (Polynomial& p : m_Segments) {
        p.a /= 4.0f;
        p.b /= 3.0f;
        p.c /= 2.0f;
    }
}

void SegmentedPolynomialCurve::DoubleIntegrate() {
    ComputeIntegralOffsets();
    for (Polynomial& p : m_Segments) {
        p.a /= 20.0f;
        p.b /= 12.0f;
        p.c /= 6.0f;
        p.d /= 2.0f;
    }
    m_DoubleIntegral[0] = 0.0f;
    for (int i = 0; i + 1 < m_SegmentCount; ++i) {
        const Polynomial& p = m_Segments[i];
        const float L = m_EndTimes[i] - SegmentStart(i);
        // Adds the distance covered at the segment's starting velocity to the distance from its
        // own curve. A first segment with constant 2 and length 0.5 has d = 1 by now, so it adds
        // 0.25 · 1 = 0.25.
        m_DoubleIntegral[i + 1] =
            m_DoubleIntegral[i] + m_Integral[i] * L + L * L * (((p.a * L + p.b) * L + p.c) * L + p.d);
    }
}

float SegmentedPolynomialCurve::EvaluateDoubleIntegral(float t) const {
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const Polynomial& p = m_Segments[i];
    const float x = t - SegmentStart(i);
    return m_DoubleIntegral[i] + m_Integral[i] * x + x * x * (p.d + x * (p.c + x * (p.b + p.a * x)));
}

std::pair<float, float> SegmentedPolynomialCurve::IntegralRange() const {
    std::pair<float, float> range(0.0f, 0.0f);
    for (int i = 0; i < m_SegmentCount; ++i) {
        const Polynomial& p = m_Segments[i];
        const float start = SegmentStart(i);
        float roots[3];
        // The factors restore the curve from its integrated coefficients; its roots are in local
        // time and count only inside this segment.
        const int count = SolveCubic(4.0f * p.a, 3.0f * p.b, 2.0f * p.c, p.d, roots);
        for (int k = 0; k < count; ++k) {
            const float time = start + roots[k];
            if (time >= start && time < m_EndTimes[i])
                IncludeInRange(range, Evaluate(time));
        }
        IncludeInRange(range, Evaluate(m_EndTimes[i]));
    }
    return range;
}

} // namespace Orvex
