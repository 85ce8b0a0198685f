// The table-driven half conversion against the processor's own F16C instruction (round toward zero,
// the same truncation), over one million floats in the half's normal range. Only the baseline's
// loop is compiled for F16C; it is skipped on a processor without it.
#include "Runtime/Core/Math/FloatToHalfConverter.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <cstdint>
#include <random>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kFloatCount = 1 << 20;

const std::vector<float>& Inputs() {
    static const std::vector<float> inputs = [] {
        std::mt19937 random(20261216);
        std::uniform_real_distribution<float> range(-60000.0f, 60000.0f);
        std::vector<float> values(kFloatCount);
        for (float& value : values)
            value = range(random);
        return values;
    }();
    return inputs;
}

void BM_HalfConverterTable(benchmark::State& state) {
    const std::vector<float>& in = Inputs();
    std::vector<uint16_t> out(in.size());
    for (auto _ : state) {
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = FloatToHalfConverter::Convert(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

__attribute__((target("avx,f16c"))) void ConvertWithF16C(const std::vector<float>& in, std::vector<uint16_t>& out) {
    for (size_t i = 0; i < in.size(); i += 8) {
        const __m128i halves = _mm256_cvtps_ph(_mm256_loadu_ps(&in[i]), _MM_FROUND_TO_ZERO);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[i]), halves);
    }
}

void BM_HalfConverterF16C(benchmark::State& state) {
    if (!__builtin_cpu_supports("f16c")) {
        state.SkipWithError("the processor has no F16C");
        return;
    }
    const std::vector<float>& in = Inputs();
    std::vector<uint16_t> out(in.size());
    for (auto _ : state) {
        ConvertWithF16C(in, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

BENCHMARK(BM_HalfConverterTable);
BENCHMARK(BM_HalfConverterF16C);

} // namespace
} // namespace Orvex
