/*
 * Evaluates a scaled value curve and bounds its values and integrals. Two forms stand side by
 * side: the keys, and polynomials fitted from them with the scalar already multiplied in;
 * m_IsOptimized says whether Evaluate and the integral ranges use the fitted ones. SetScalar and
 * SetState therefore refit, while a key changed through the mutable curve accessors reaches the
 * polynomials only at the next refit.
 */
#include "Runtime/Particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

void Merge(std::pair<float, float>& range, const std::pair<float, float>& other) {
    range.first = std::min(range.first, other.first);
    range.second = std::max(range.second, other.second);
}

float FirstKeyValue(const AnimationCurve& curve) {
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void DefaultCurve(AnimationCurve& curve, float value) {
    curve.AddKey(Keyframe(0.0f, value));
    curve.AddKey(Keyframe(1.0f, value));
    curve.SetPreInfinity(AnimationCurve::kClamp);
    curve.SetPostInfinity(AnimationCurve::kClamp);
}

// Every value a curve's segments take: the first key and, per segment, its end and the extrema of
// its cubic inside it.
void IncludeCurveRange(const AnimationCurve& curve, std::pair<float, float>& range) {
    const int count = curve.GetKeyCount();
    if (count == 0)
        return;
    IncludeInRange(range, curve.GetKey(0).value);
    for (int i = 0; i + 1 < count; ++i) {
        AnimationCurve::Cache cache;
        // The cubic runs in time local to the segment, from 0 to length, so evaluating it at
        // length gives the segment's end.
        curve.CalculateSegmentCubic(i, i + 1, 0.0f, cache);
        const Polynomial p{cache.coeff[0], cache.coeff[1], cache.coeff[2], cache.coeff[3]};
        const float length = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        IncludeInRange(range, p.Evaluate(length));
        // Derivative 3a·t² + 2b·t + c.
        const float qa = 3.0f * p.a, qb = 2.0f * p.b, qc = p.c;
        float roots[2];
        int rootCount = 0;
        // Without a cubic term the slope is a line with at most one zero; without a square term
        // too, the segment is straight and its ends suffice. For -4t² + 4t over length 1, qb = -8
        // and qc = 4 give 0.5, where the value is 1 though both ends are 0.
        if (std::fabs(qa) < 0.00001f) {
            if (std::fabs(qb) >= 0.00001f)
                roots[rootCount++] = -qc / qb;
        } else {
            const float discriminant = qb * qb - 4.0f * qa * qc;
            if (discriminant >= 0.0f) {
                const float root = std::sqrt(discriminant);
                roots[rootCount++] = (-qb + root) / (2.0f * qa);
                roots[rootCount++] = (-qb - root) / (2.0f * qa);
            }
        }
        for (int k = 0; k < rootCount; ++k) {
            // Extrema outside the segment are values the curve never takes there.
            if (roots[k] >= 0.0f && roots[k] <= length)
                IncludeInRange(range, p.Evaluate(roots[k]));
        }
    }
}

} // namespace

// With these flat curves, a new property switched to random between constants spans 0 to the
// scalar.
MinMaxCurve::MinMaxCurve() {
    DefaultCurve(m_MaxCurve, 1.0f);
    DefaultCurve(m_MinCurve, 0.0f);
    // Fitted, but a constructed curve evaluates through its keys until it is read.
    BuildPolynomials();
}

bool MinMaxCurve::BuildPolynomials() {
    // When A doesn't fit, B keeps its earlier fit, so the pair must not be used after false.
    if (!m_PolynomialA.Build(m_MaxCurve, m_Scalar))
        return false;
    return m_PolynomialB.Build(UsesMinCurve() ? m_MinCurve : m_MaxCurve, m_Scalar);
}

void MinMaxCurve::SetScalar(float scalar) {
    m_Scalar = scalar;
    m_IsOptimized = BuildPolynomials();
}

void MinMaxCurve::SetState(MinMaxCurveState state) {
    m_MinMaxState = state;
    m_IsOptimized = BuildPolynomials();
}

float MinMaxCurve::EvaluateCurves(float t, float r) const {
    const float value = m_MaxCurve.EvaluateWithoutCache(t) * m_Scalar;
    if (m_MinMaxState != kRandomBetweenCurves)
        return value;
    // r = 1 gives the max curve and 0 the min: values 6 and 2 at r = 0.25 give 1.5 + 1.5 = 3.
    return value * r + (1.0f - r) * (m_MinCurve.EvaluateWithoutCache(t) * m_Scalar);
}

float MinMaxCurve::Evaluate(float t, float r) const {
    switch (m_MinMaxState) {
    case kRandomBetweenConstants:
        return (m_Scalar * FirstKeyValue(m_MaxCurve)) * r + (m_Scalar * FirstKeyValue(m_MinCurve)) * (1.0f - r);
    case kConstantValue:
        return m_Scalar;
    default:
        // For a single curve B is fitted from the max curve as well, so r drops out of the blend.
        return m_IsOptimized ? EvaluatePolynomials(t, r) : EvaluateCurves(t, r);
    }
}

std::pair<float, float> MinMaxCurve::GetValueRange() const {
    std::pair<float, float> range(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    IncludeCurveRange(m_MaxCurve, range);
    if (UsesMinCurve())
        IncludeCurveRange(m_MinCurve, range);
    range.first *= m_Scalar;
    range.second *= m_Scalar;
    // A negative scalar turns the range round: 0 to 1 times -2 gives 0 and -2, which are swapped.
    if (range.first > range.second)
        std::swap(range.first, range.second);
    return range;
}

void MinMaxCurve::GetIntegratedPolynomials(PolynomialCurve& max, PolynomialCurve& min) const {
    // Copied first, since integrating changes a polynomial in place and Evaluate still needs the
    // originals.
    max = m_PolynomialA;
    min = m_PolynomialB;
    max.Integrate();
    min.Integrate();
}

void MinMaxCurve::GetDoubleIntegratedPolynomials(PolynomialCurve& max, PolynomialCurve& min) const {
    max = m_PolynomialA;
    min = m_PolynomialB;
    max.DoubleIntegrate();
    min.DoubleIntegrate();
}

void MinMaxCurve::BuildSegmentedPolynomials(SegmentedPolynomialCurve& max, SegmentedPolynomialCurve& min) const {
    max.Build(m_MaxCurve, m_Scalar);
    min.Build(UsesMinCurve() ? m_MinCurve : m_MaxCurve, m_Scalar);
}

// Ask this before BuildSegmentedPolynomials, which returns no sign of a curve that doesn't fit.
bool MinMaxCurve::CanUseSegmentedPolynomials() const {
    return SegmentedPolynomialCurve::Fits(m_MaxCurve) && (!UsesMinCurve() || SegmentedPolynomialCurve::Fits(m_MinCurve));
}

std::pair<float, float> MinMaxCurve::GetIntegralRange() const {
    std::pair<float, float> range;
    if (m_IsOptimized) {
        PolynomialCurve max, min;
        GetIntegratedPolynomials(max, min);
        range = max.IntegralRange();
        // A blend with r from 0 to 1 lies between the two curves, so the merged range bounds it.
        Merge(range, min.IntegralRange());
    } else {
        SegmentedPolynomialCurve max, min;
        BuildSegmentedPolynomials(max, min);
        max.Integrate();
        min.Integrate();
        range = max.IntegralRange();
        Merge(range, min.IntegralRange());
    }
    return range;
}

std::pair<float, float> MinMaxCurve::GetDoubleIntegralRange() const {
    std::pair<float, float> range;
    if (m_IsOptimized) {
        PolynomialCurve max, min;
        GetDoubleIntegratedPolynomials(max, min);
        range = max.DoubleIntegralRange();
        Merge(range, min.DoubleIntegralRange());
    } else {
        SegmentedPolynomialCurve max, min;
        BuildSegmentedPolynomials(max, min);
        // Integration has to come before the range is asked for, as in the fitted branch, where
        // the copies arrive already integrated.
        max.DoubleIntegrate();
        min.DoubleIntegrate();
        range = max.DoubleIntegralRange();
        Merge(range, min.DoubleIntegralRange());
    }
    return range;
}

} // namespace Orvex
