// Runtime/Particles/Modules/ModuleCurveLoops.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <cstdint>

namespace Orvex {

// The per-particle modules pick one evaluation for a whole range from their curves' modes, so the
// particle loop tests no mode.
enum class CurveLoop { kConstant, kFittedRandom, kFittedFirst, kCurves };

inline CurveLoop ChooseCurveLoop(const MinMaxCurve& curve) {
    if (curve.GetState() == kConstantValue)
        return CurveLoop::kConstant;
    if (!curve.IsOptimized())
        return CurveLoop::kCurves;
    return curve.IsRandom() ? CurveLoop::kFittedRandom : CurveLoop::kFittedFirst;
}

// All three constant, all fitted and random, all fitted, or else the keys.
inline CurveLoop ChooseCurveLoop(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z) {
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    bool constant = true, fitted = true, random = true;
    for (const MinMaxCurve* curve : curves) {
        constant = constant && curve->GetState() == kConstantValue;
        fitted = fitted && curve->IsOptimized();
        random = random && curve->IsRandom();
    }
    if (constant)
        return CurveLoop::kConstant;
    if (!fitted)
        return CurveLoop::kCurves;
    return random ? CurveLoop::kFittedRandom : CurveLoop::kFittedFirst;
}

inline float EvaluateInLoop(const MinMaxCurve& curve, CurveLoop loop, float t, float r) {
    switch (loop) {
    case CurveLoop::kConstant:
        return curve.GetScalar();
    case CurveLoop::kFittedRandom:
        return curve.EvaluatePolynomials(t, r);
    case CurveLoop::kFittedFirst:
        return curve.EvaluateFirstPolynomial(t);
    default:
        return curve.EvaluateCurves(t, r);
    }
}

// Three curves at one time, with the three random values of a stream seeded with seed + constant.
inline Vector3f EvaluateCurveTriplet(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, CurveLoop loop,
                                     float t, uint32_t seed, uint32_t constant) {
    if (loop == CurveLoop::kConstant)
        return {x.GetScalar(), y.GetScalar(), z.GetScalar()};
    ParticleRandom random;
    random.SetSeed(seed + constant);
    const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
    return {EvaluateInLoop(x, loop, t, rx), EvaluateInLoop(y, loop, t, ry), EvaluateInLoop(z, loop, t, rz)};
}

// The matrix that takes a module's vector into simulation space: the local-to-world matrix for
// local values in a world simulation, its inverse for world values in a local simulation; false
// (and the identity) when the spaces agree. The inverse is the opposite conversion.
inline bool SpaceConversionMatrices(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                                    Matrix4x4f& conversion, Matrix4x4f& inverse) {
    conversion.SetIdentity();
    inverse.SetIdentity();
    if (simulateInWorld == valuesInWorld)
        return false;
    Matrix4x4f worldToLocal;
    InvertMatrix4x4Affine(localToWorld, worldToLocal);
    conversion = simulateInWorld ? localToWorld : worldToLocal;
    inverse = simulateInWorld ? worldToLocal : localToWorld;
    return true;
}

inline bool SpaceConversionMatrix(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                                  Matrix4x4f& conversion) {
    Matrix4x4f inverse;
    return SpaceConversionMatrices(simulateInWorld, valuesInWorld, localToWorld, conversion, inverse);
}

// A module's speed range as stored: two floats of type "Vector2f".
struct StoredRange {
    float x = 0.0f, y = 1.0f;
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// A speed mapped into a range, 0 to 1.
struct SpeedRange {
    float scale, offset;
    SpeedRange(float x, float y) : scale(1.0f / (y - x)), offset(-x / (y - x)) {}
    float Map(float speed) const {
        const float t = speed * scale + offset;
        return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
};

} // namespace Orvex
