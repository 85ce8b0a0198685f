// Runtime/Animation/Benchmarks/AnimationBenchmarks.cpp
// Curve evaluation against the baseline of a plain Hermite cubic of the same segment.
#include "Runtime/Core/Math/AnimationCurve.h"

#include <benchmark/benchmark.h>

namespace Orvex {
namespace {

constexpr int kSamples = 1024;

AnimationCurve MakeSegment() {
    AnimationCurve curve;
    AnimationCurve::Keyframe first(0.0f, 0.0f);
    first.outSlope = 2.0f;
    AnimationCurve::Keyframe second(1.0f, 1.0f);
    second.inSlope = -1.0f;
    curve.AddKey(first);
    curve.AddKey(second);
    return curve;
}

void BM_AnimationCurveEvaluate(benchmark::State& state) {
    AnimationCurve curve = MakeSegment();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kSamples; ++i)
            sum += curve.Evaluate(float(i) / kSamples);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_AnimationCurveEvaluate);

// The same segment as a cubic from its two keys: value, slopes and the Hermite basis.
void BM_PlainHermiteCubic(benchmark::State& state) {
    const AnimationCurve curve = MakeSegment();
    const auto& a = curve.GetKey(0);
    const auto& b = curve.GetKey(1);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kSamples; ++i) {
            const float dt = b.time - a.time;
            const float t = (float(i) / kSamples - a.time) / dt;
            const float t2 = t * t;
            const float t3 = t2 * t;
            sum += (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outSlope * dt +
                   (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * b.inSlope * dt;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainHermiteCubic);

} // namespace
} // namespace Orvex
