// A delayed-call pass over a queue of 10,000 calls none of which is due: it stops at the first
// entry, so it should cost what one time comparison against the earliest of sorted times costs.
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Orvex {
namespace {

constexpr int kQueuedCalls = 10000;

void NeverRuns(Object*, void*) {}

void BM_DelayedCallPassNothingDue(benchmark::State& state) {
    DelayedCallManager calls(kMemManager, kCreateObjectDefault);
    for (int i = 0; i < kQueuedCalls; ++i)
        calls.CallDelayed(&NeverRuns, PPtr<Object>(2 * i + 2), 1.0f + static_cast<float>(i), nullptr, 0.0f,
                          nullptr, DelayedCallManager::kRunAfterUpdate);
    for (auto _ : state)
        calls.Update(DelayedCallManager::kRunAfterUpdate);
}
BENCHMARK(BM_DelayedCallPassNothingDue);

// Baseline: the earliest of sorted times compared with the current time.
void BM_CompareEarliestOfSortedTimes(benchmark::State& state) {
    std::vector<float> times;
    for (int i = 0; i < kQueuedCalls; ++i)
        times.push_back(1.0f + static_cast<float>(i));
    float now = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(now);
        benchmark::DoNotOptimize(times.front() <= now);
    }
}
BENCHMARK(BM_CompareEarliestOfSortedTimes);

} // namespace
} // namespace Orvex
