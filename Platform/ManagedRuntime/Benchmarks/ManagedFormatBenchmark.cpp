// Invariant number texts against the C library's snprintf of the same values: one single with
// "F2", and a three-number composite text as the vectors print themselves.
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace Orvex {
namespace {

constexpr float kValues[] = {0.35f, 123456.7f, -2.5f, 1e7f, 0.001f, 3.14159f, -987.654f, 42.0f};

void SingleToStringF2(benchmark::State& state) {
    size_t index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatSingleInvariant(kValues[index++ % 8], "F2"));
}
BENCHMARK(SingleToStringF2);

void SnprintfF2(benchmark::State& state) {
    char text[64];
    size_t index = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(kValues[index++ % 8]));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(SnprintfF2);

void StringFormatThreeSingles(benchmark::State& state) {
    static bool started = (ManagedRuntime::Initialize("Orvex format benchmark domain"), true);
    benchmark::DoNotOptimize(started);
    size_t index = 0;
    for (auto _ : state) {
        float x = kValues[index % 8], y = kValues[(index + 1) % 8], z = kValues[(index + 2) % 8];
        ++index;
        ManagedObject* arguments[] = {ManagedHeap::BoxPrimitive(kManagedElementR4, &x),
                                      ManagedHeap::BoxPrimitive(kManagedElementR4, &y),
                                      ManagedHeap::BoxPrimitive(kManagedElementR4, &z)};
        benchmark::DoNotOptimize(FormatComposite("({0:F1}, {1:F1}, {2:F1})", arguments));
    }
}
BENCHMARK(StringFormatThreeSingles);

void SnprintfThreeSingles(benchmark::State& state) {
    char text[128];
    size_t index = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof(text), "(%.1f, %.1f, %.1f)", static_cast<double>(kValues[index % 8]),
                      static_cast<double>(kValues[(index + 1) % 8]),
                      static_cast<double>(kValues[(index + 2) % 8]));
        ++index;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(SnprintfThreeSingles);

} // namespace
} // namespace Orvex
