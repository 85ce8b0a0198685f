/*
 * Turns a short animation curve into two cubics and evaluates them, their integral or their double
 * integral in closed form. Build must succeed first; then either Integrate or DoubleIntegrate
 * rewrites the coefficients in place, and only the matching EvaluateIntegral or
 * EvaluateDoubleIntegral fits the result. Running an integration twice, or both, divides the
 * coefficients again, so a new Build is needed to start over. IntegralRange relies on SolveCubic
 * to find the turning points of the integral.
 */
#include "Runtime/Particles/PolynomialCurve.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kEndTolerance = 0.0001f;

void Scale(Polynomial& p, float scale) {
    p.a *= scale;
    p.b *= scale;
    p.c *= scale;
    p.d *= scale;
}

// x·(x·(x·(a·x + b) + c) + d): the integral of a segment whose coefficients were divided.
float IntegralTerm(const Polynomial& p, float x) {
    return x * (x * (x * (p.a * x + p.b) + p.c) + p.d);
}

// Expects coefficients already divided by DoubleIntegrate: a·x³ integrates twice to a·x⁵/20, so x²
// factors out and the rest is an ordinary cubic.
float DoubleIntegralTerm(const Polynomial& p, float x) {
    return x * x * (((p.a * x + p.b) * x + p.c) * x + p.d);
}

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
// first: -8 becomes -(8^(1/3)) = -2.
double CubeRoot(double value) {
    return value <= 0.0 ? -std::pow(-value, 1.0 / 3.0) : std::pow(value, 1.0 / 3.0);
}

} // namespace

Polynomial SegmentCubic(const AnimationCurve& curve, int left) {
    AnimationCurve::Cache cache;
    curve.CalculateSegmentCubic(left, left + 1, 0.0f, cache);
    return {cache.coeff[0], cache.coeff[1], cache.coeff[2], cache.coeff[3]};
}

bool PolynomialCurve::Fits(const AnimationCurve& curve) {
    const int count = curve.GetKeyCount();
    if (count <= 1)
        return true;
    if (count > 3)
        return false;
    // The segments cover [0, 1] with no lead-in or tail, so keys at 0, 0.4 and 1 fit while keys at
    // 0.2 and 1 do not.
    return std::fabs(curve.GetKey(0).time) < kEndTolerance &&
           std::fabs(curve.GetKey(count - 1).time - 1.0f) < kEndTolerance;
}

// A curve that does not fit returns false before anything is changed, so the previous contents
// survive. A curve without keys succeeds and is zero everywhere.
bool PolynomialCurve::Build(const AnimationCurve& curve, float scale) {
    if (!Fits(curve))
        return false;
    m_Segments[0] = m_Segments[1] = Polynomial();
    m_SplitTime = 1.0f;
    m_VelocityAtSplit = 0.0f;
    const int count = curve.GetKeyCount();
    if (count == 1) {
        m_Segments[0].d = m_Segments[1].d = curve.GetKey(0).value;
    } else if (count >= 2) {
        m_Segments[0] = SegmentCubic(curve, 0);
        if (count == 3) {
            m_Segments[1] = SegmentCubic(curve, 1);
            m_SplitTime = curve.GetKey(1).time;
        } else {
            // With two keys the split stays at 1, so this copy is reached only by times beyond 1.
            m_Segments[1] = m_Segments[0];
        }
    }
    Scale(m_Segments[0], scale);
    Scale(m_Segments[1], scale);
    return true;
}

void PolynomialCurve::BuildConstant(float value) {
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, value));
    curve.AddKey(Keyframe(1.0f, value));
    Build(curve, 1.0f);
}

void PolynomialCurve::Integrate() {
    for (Polynomial& p : m_Segments) {
        p.a /= 4.0f;
        p.b /= 3.0f;
        p.c /= 2.0f;
    }
}

float PolynomialCurve::EvaluateIntegral(float t) const {
    // Before the split x1 is 0 and the second term vanishes; after it x0 stays at the split, so
    // the first term is the whole area of segment 0 and the sum is continuous.
    const float x0 = std::min(t, m_SplitTime);
    const float x1 = std::max(0.0f, t - m_SplitTime);
    return IntegralTerm(m_Segments[0], x0) + IntegralTerm(m_Segments[1], x1);
}

void PolynomialCurve::DoubleIntegrate() {
    const Polynomial& p = m_Segments[0];
    const float s = m_SplitTime;
    // Must be taken before the loop below, because p refers to segment 0 and the loop divides its
    // coefficients. It is the first integral at the split, which segment 1 carries on as its
    // starting velocity.
    m_VelocityAtSplit = s * (p.d + s * (p.c / 2.0f + s * (p.b / 3.0f + s * p.a / 4.0f)));
    for (Polynomial& q : m_Segments) {
        q.a /= 20.0f;
        q.b /= 12.0f;
        q.c /= 6.0f;
        q.d /= 2.0f;
    }
}

float PolynomialCurve::EvaluateDoubleIntegral(float t) const {
    const float x0 = std::min(t, m_SplitTime);
    const float x1 = std::max(0.0f, t - m_SplitTime);
    return DoubleIntegralTerm(m_Segments[0], x0) + DoubleIntegralTerm(m_Segments[1], x1) + m_VelocityAtSplit * x1;
}

std::pair<float, float> PolynomialCurve::IntegralRange() const {
    std::pair<float, float> range(0.0f, 0.0f);
    const float starts[2] = {0.0f, m_SplitTime};
    const float ends[2] = {m_SplitTime, 1.0f};
    for (int k = 0; k < 2; ++k) {
        const Polynomial& p = m_Segments[k];
        float roots[3];
        // Multiplying by 4, 3 and 2 undoes Integrate and restores the curve, whose zeros are the
        // extremes of the integral. For 1 - 2x the root is 0.5, where the integral peaks at 0.25;
        // the end gives 0, so the range is (0, 0.25).
        const int count = SolveCubic(4.0f * p.a, 3.0f * p.b, 2.0f * p.c, p.d, roots);
        for (int i = 0; i < count; ++i) {
            const float time = starts[k] + roots[i];
            if (time >= starts[k] && time < ends[k])
                IncludeInRange(range, EvaluateIntegral(time));
        }
        IncludeInRange(range, EvaluateIntegral(ends[k]));
    }
    return range;
}

std::pair<float, float> PolynomialCurve::DoubleIntegralRange() const {
    // The velocity is a quartic here, beyond what SolveCubic takes, so the range comes from
    // samples and is only as fine as their spacing.
    return SampleDoubleIntegralRange(*this);
}

int SolveCubic(float A, float B, float C, float D, float roots[3]) {
    // A leading coefficient near zero would blow up the divisions by it, so the equation drops to
    // a quadratic, then to a linear one. A constant reports no roots, even when it is zero
    // everywhere.
    if (std::fabs(A) < 0.0001f) {
        if (std::fabs(B) < 0.00001f) {
            if (std::fabs(C) > 0.00001f) {
                roots[0] = -D / C;
                return 1;
            }
            return 0;
        }
        const float discriminant = C * C - 4.0f * B * D;
        if (discriminant < 0.0f)
            return 0;
        const float root = std::sqrt(discriminant);
        roots[0] = (root - C) * (0.5f / B);
        roots[1] = (-C - root) * (0.5f / B);
        return 2;
    }

    const double a = A, b = B, c = C, d = D;
    // Substituting x = y - f removes the square term and leaves y³ + 3g·y + 2q = 0; the sign of
    // delta = g³ + q² then tells whether one or three distinct real roots exist.
    const double e = c / a;
    const double f = b / (3.0 * a);
    const double g = e / 3.0 - f * f;
    const double h = g * g * g;
    const double q = d / (2.0 * a) + f * f * f - e * f / 2.0;
    const double delta = h + q * q;
    double first;
    if (delta >= 0.0) {
        const double l = CubeRoot(std::sqrt(delta) - q);
        first = l - f - g / l;
    } else {
        // Three real roots: delta below zero means q² < -h, so h is negative and -q / k lies
        // within acos's domain. For x³ - x, g is -1/3 and phi is π/2, giving 1.1547 · cos(π/6) = 1
        // as the first root.
        const double k = std::sqrt(-h);
        const double phi = std::acos(-q / k);
        const double m = CubeRoot(k);
        first = (m - g / m) * std::cos(phi / 3.0) - f;
    }
    const float r1 = static_cast<float>(first);
    roots[0] = r1;
    // Dividing the cubic by (x - r1) leaves A·x² + P·x + Q, which yields the other two roots. For
    // x³ - x with r1 = 1, P is 1 and Q is 0, so they are 0 and -1.
    const float P = A * r1 + B;
    const float Q = A * r1 * r1 + B * r1 + C;
    if (std::fabs(A) < 0.00001f) {
        if (std::fabs(P) > 0.00001f) {
            roots[1] = -Q / P;
            return 2;
        }
        return 1;
    }
    const float discriminant = P * P - 4.0f * A * Q;
    if (discriminant < 0.0f)
        return 1;
    const float root = std::sqrt(discriminant);
    roots[1] = (root - P) * (0.5f / A);
    roots[2] = (-P - root) * (0.5f / A);
    return 3;
}

} // namespace Orvex
