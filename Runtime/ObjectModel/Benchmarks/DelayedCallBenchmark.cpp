// A delayed-call pass over a queue of 10,000 calls none of which is due: it stops at the first
// entry, so it should cost what one time comparison against the earliest of sorted times costs.
// N rows' calls cancelled while the list waits on N calls of its own grow as N does: as a sorted
// set's insertion and erasure of 2N times.
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"

#include <benchmark/benchmark.h>

#include <set>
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

int32_t IsThisCall(void* userData, void* matchData) {
    return userData == matchData ? 1 : 0;
}

// A list's rows: the list waits on one call a row (its coroutines), and each row's own call is
// cancelled as the row goes. Each call waits on its own record, as a coroutine's wait does.
void BM_RowCallsCancelledBesideTheListsWaits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int32_t kList = 2;
    std::vector<int> records(count);
    for (auto _ : state) {
        DelayedCallManager calls(kMemManager, kCreateObjectDefault);
        for (int i = 0; i < count; ++i) {
            calls.CallDelayed(&NeverRuns, PPtr<Object>(kList), 1.0f + static_cast<float>(i), &records[i], 0.0f,
                              nullptr, DelayedCallManager::kRunAfterUpdate);
            calls.CallDelayed(&NeverRuns, PPtr<Object>(2 * i + 4), 1.0f + static_cast<float>(i), &records[i],
                              0.0f, nullptr, DelayedCallManager::kRunAfterUpdate);
        }
        for (int i = 0; i < count; ++i)
            calls.CancelCallDelayed(PPtr<Object>(2 * i + 4), &NeverRuns, &IsThisCall, &records[i]);
        benchmark::DoNotOptimize(calls.GetQueuedCallCount());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_RowCallsCancelledBesideTheListsWaits)->Arg(1000)->Arg(4000)->Arg(20000)->Complexity();

// Baseline: N times inserted into a sorted set and erased.
void BM_SortedTimesInsertedAndErased(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::multiset<float> times;
        std::vector<std::multiset<float>::iterator> placed;
        placed.reserve(count);
        for (int i = 0; i < count; ++i)
            placed.push_back(times.insert(1.0f + static_cast<float>(i)));
        for (auto at : placed)
            times.erase(at);
        benchmark::DoNotOptimize(times.size());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SortedTimesInsertedAndErased)->Arg(1000)->Arg(4000)->Arg(20000)->Complexity();

} // namespace
} // namespace Orvex
