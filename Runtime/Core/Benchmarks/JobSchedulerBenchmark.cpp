// The job scheduler against oneTBB's parallel_for and against running the same jobs inline: a large
// group of empty jobs measures the cost per job, a small group the cost of one begin-submit-wait.
#include "Runtime/Core/Jobs/JobScheduler.h"

#include <benchmark/benchmark.h>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cstdint>

namespace Orvex {
namespace {

constexpr int32_t kLargeGroupJobs = 10000;
constexpr int32_t kSmallGroupJobs = 4;

void* EmptyJob(void* userData) {
    benchmark::DoNotOptimize(userData);
    return userData;
}

void* JobData(int32_t index) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}

void RunGroup(JobScheduler& scheduler, int32_t jobs) {
    const int32_t group = scheduler.BeginGroup(jobs);
    for (int32_t i = 0; i < jobs; ++i)
        scheduler.SubmitJob(group, &EmptyJob, JobData(i), nullptr);
    scheduler.WaitForGroup(group);
}

// The argument is the worker count; the submitting thread works as well, so oneTBB gets one more.
void SchedulerGroup(benchmark::State& state, int32_t jobs) {
    JobScheduler scheduler(static_cast<int32_t>(state.range(0)), JobScheduler::kGroupCount, -1);
    for (auto _ : state)
        RunGroup(scheduler, jobs);
    state.SetItemsProcessed(state.iterations() * jobs);
}

void TbbParallelFor(benchmark::State& state, int32_t jobs) {
    const int threads = static_cast<int>(state.range(0)) + 1;
    // Lifts oneTBB's own limit of one thread per processor, which the 8-worker case passes.
    tbb::global_control parallelism(tbb::global_control::max_allowed_parallelism, threads);
    tbb::task_arena arena(threads);
    for (auto _ : state) {
        arena.execute([jobs] {
            tbb::parallel_for(tbb::blocked_range<int32_t>(0, jobs),
                              [](const tbb::blocked_range<int32_t>& range) {
                                  for (int32_t i = range.begin(); i != range.end(); ++i)
                                      EmptyJob(JobData(i));
                              });
        });
    }
    state.SetItemsProcessed(state.iterations() * jobs);
}

void Inline(benchmark::State& state, int32_t jobs) {
    for (auto _ : state) {
        for (int32_t i = 0; i < jobs; ++i)
            EmptyJob(JobData(i));
    }
    state.SetItemsProcessed(state.iterations() * jobs);
}

BENCHMARK_CAPTURE(SchedulerGroup, LargeGroup, kLargeGroupJobs)->DenseRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(TbbParallelFor, LargeGroup, kLargeGroupJobs)->DenseRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(Inline, LargeGroup, kLargeGroupJobs)->UseRealTime();
BENCHMARK_CAPTURE(SchedulerGroup, SmallGroup, kSmallGroupJobs)->DenseRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(TbbParallelFor, SmallGroup, kSmallGroupJobs)->DenseRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(Inline, SmallGroup, kSmallGroupJobs)->UseRealTime();

} // namespace
} // namespace Orvex
