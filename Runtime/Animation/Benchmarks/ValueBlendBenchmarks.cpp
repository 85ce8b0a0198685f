// Runtime/Animation/Benchmarks/ValueBlendBenchmarks.cpp
// Blending four value arrays of 300 floats by weight, against the plain weighted sum of the same
// floats.
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ValueBlending.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Orvex {
namespace {

constexpr uint32_t kBlendFloats = 300;
constexpr uint32_t kBlendInputs = 4;
// The weights add up to 1, and input i holds i + k at element k, so the blended element k comes to
// k + 0.2 + 0.6 + 1.2 = k + 2.
const float kBlendWeights[kBlendInputs] = {0.1f, 0.2f, 0.3f, 0.4f};

void BM_ValueArrayBlend(benchmark::State& state) {
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    // Describes 300 float values; the inputs, the output and the mask are all created from it, so
    // their sizes agree.
    ValueArrayConstant* constant = ValueArrayConstantCreate(kFloatValueKind, kBlendFloats, allocator);
    ValueArray* inputs[kBlendInputs];
    for (uint32_t i = 0; i < kBlendInputs; ++i) {
        inputs[i] = ValueArrayCreate(*constant, allocator);
        for (uint32_t k = 0; k < kBlendFloats; ++k)
            inputs[i]->m_FloatValues[k] = float(i + k);
    }
    ValueArray* output = ValueArrayCreate(*constant, allocator);
    ValueArrayMask* mask = ValueArrayMaskCreate(*constant, allocator);
    // The mask is 1 throughout, to match the plain sum, which leaves no element out.
    ValueArrayMaskFill(*mask, 1);
    for (auto _ : state) {
        ValueArrayBlend(nullptr, *output, inputs, kBlendWeights, kBlendInputs, *mask);
        benchmark::DoNotOptimize(output->m_FloatValues[kBlendFloats - 1]);
        // The line above names a single element; this makes the compiler assume all reachable
        // memory is read, so the other 299 writes must happen too.
        benchmark::ClobberMemory();
    }
    // Teardown runs in reverse, with the shared description last.
    ValueArrayMaskDestroy(mask, allocator);
    ValueArrayDestroy(output, allocator);
    for (ValueArray* input : inputs)
        ValueArrayDestroy(input, allocator);
    ValueArrayConstantDestroy(constant, allocator);
}
BENCHMARK(BM_ValueArrayBlend);

void BM_PlainValueWeightedSum(benchmark::State& state) {
    // The same numbers as in the blend: inputs[3][10] is 13.
    std::vector<std::vector<float>> inputs(kBlendInputs, std::vector<float>(kBlendFloats));
    for (uint32_t i = 0; i < kBlendInputs; ++i)
        for (uint32_t k = 0; k < kBlendFloats; ++k)
            inputs[i][k] = float(i + k);
    std::vector<float> output(kBlendFloats);
    for (auto _ : state) {
        for (uint32_t k = 0; k < kBlendFloats; ++k) {
            float sum = 0.0f;
            // Sums across the inputs for one element before moving to the next, so the output is
            // written once per element.
            for (uint32_t i = 0; i < kBlendInputs; ++i)
                sum += inputs[i][k] * kBlendWeights[i];
            output[k] = sum;
        }
        benchmark::DoNotOptimize(output[kBlendFloats - 1]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainValueWeightedSum);

} // namespace
} // namespace Orvex
