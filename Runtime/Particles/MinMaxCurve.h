// Runtime/Particles/MinMaxCurve.h
#pragma once
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Particles/PolynomialCurve.h"
#include "Runtime/Particles/SegmentedPolynomialCurve.h"

#include <cstdint>
#include <utility>

namespace Orvex {

enum MinMaxCurveState : int16_t {
    kConstantValue = 0,
    kSingleCurve = 1,
    kRandomBetweenCurves = 2,
    kRandomBetweenConstants = 3,
};

// A numeric module property: a constant, a curve, or a random value between two curves or two
// constants, over a normalized time. After a read the curves are fitted into two-segment
// polynomials, which the modules evaluate in place of the keys.
class MinMaxCurve {
public:
    MinMaxCurve();
    MinMaxCurve(const MinMaxCurve&) = default;
    MinMaxCurve& operator=(const MinMaxCurve&) = default;

    static const char* GetTypeString() { return "MinMaxCurve"; }

    // Fits polynomial A from the max curve and B from the min curve (the max curve again in the
    // single-curve states), both scaled by the scalar; true when both fit.
    bool BuildPolynomials();
    float Evaluate(float t, float r) const;
    // Both polynomials blended by r: what the modules' fitted loops evaluate.
    float EvaluatePolynomials(float t, float r) const {
        return m_PolynomialA.Evaluate(t) * r + m_PolynomialB.Evaluate(t) * (1.0f - r);
    }
    float EvaluateFirstPolynomial(float t) const { return m_PolynomialA.Evaluate(t); }
    // The key form the modules' unfitted loops evaluate: scalar × max curve, blended with the min
    // curve only between two curves.
    float EvaluateCurves(float t, float r) const;

    std::pair<float, float> GetValueRange() const;
    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;
    bool CanUseSegmentedPolynomials() const;
    void BuildSegmentedPolynomials(SegmentedPolynomialCurve& max, SegmentedPolynomialCurve& min) const;
    // Copies of both fitted polynomials, integrated.
    void GetIntegratedPolynomials(PolynomialCurve& max, PolynomialCurve& min) const;
    void GetDoubleIntegratedPolynomials(PolynomialCurve& max, PolynomialCurve& min) const;

    bool UsesMinCurve() const { return m_MinMaxState == kRandomBetweenCurves || m_MinMaxState == kRandomBetweenConstants; }
    bool IsRandom() const { return UsesMinCurve(); }

    float GetScalar() const { return m_Scalar; }
    // Refits the polynomials with the new scalar; whether they fit depends on the keys only.
    void SetScalar(float scalar);
    MinMaxCurveState GetState() const { return static_cast<MinMaxCurveState>(m_MinMaxState); }
    void SetState(MinMaxCurveState state);
    bool IsOptimized() const { return m_IsOptimized; }
    AnimationCurve& GetMaxCurve() { return m_MaxCurve; }
    AnimationCurve& GetMinCurve() { return m_MinCurve; }
    const AnimationCurve& GetMaxCurve() const { return m_MaxCurve; }
    const AnimationCurve& GetMinCurve() const { return m_MinCurve; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    PolynomialCurve m_PolynomialA;
    PolynomialCurve m_PolynomialB;
    float m_Scalar = 1.0f;
    int16_t m_MinMaxState = kConstantValue;
    bool m_IsOptimized = false;
    AnimationCurve m_MaxCurve;
    AnimationCurve m_MinCurve;
};

template <class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Scalar, "scalar");
    transfer.Transfer(m_MaxCurve, "maxCurve");
    transfer.Transfer(m_MinCurve, "minCurve");
    transfer.Transfer(m_MinMaxState, "minMaxState");
    transfer.Align();
    if (transfer.IsReading())
        m_IsOptimized = BuildPolynomials();
}

} // namespace Orvex
