// Evaluation of a float curve per call: times advancing inside one segment answered from the
// segment cache, against the uncached Hermite evaluation of the same times.
#include "Runtime/Core/Math/AnimationCurve.h"

#include <benchmark/benchmark.h>

namespace Orvex {
namespace {

constexpr int kKeyCount = 16;
constexpr int kSamplesPerSegment = 1024;

void FillCurve(AnimationCurve& curve) {
    for (int i = 0; i < kKeyCount; ++i) {
        Keyframe key(static_cast<float>(i), static_cast<float>((i * 7) % 5));
        key.inSlope = 0.5f * static_cast<float>(i % 3);
        key.outSlope = -key.inSlope;
        curve.AddKey(key);
    }
}

// Times that stay inside the segment from key 6 to key 7, slowly advancing and starting over.
float SampleTime(int i) {
    return 6.0f + static_cast<float>(i % kSamplesPerSegment) * (1.0f / kSamplesPerSegment);
}

void BM_EvaluateCachedInSegment(benchmark::State& state) {
    AnimationCurve curve;
    FillCurve(curve);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(curve.Evaluate(SampleTime(i++)));
}
BENCHMARK(BM_EvaluateCachedInSegment);

void BM_EvaluateWithoutCache(benchmark::State& state) {
    AnimationCurve curve;
    FillCurve(curve);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(curve.EvaluateWithoutCache(SampleTime(i++)));
}
BENCHMARK(BM_EvaluateWithoutCache);

} // namespace
} // namespace Orvex
