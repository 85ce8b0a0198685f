// The job scheduler, with jobs submitted one at a time and as one batch, against oneTBB running one
// task per job and against running the same jobs inline: a large group of empty jobs measures the
// cost per job, a small group the cost of one begin-submit-wait.
#include "Runtime/Core/Jobs/JobScheduler.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <cstdint>
#include <vector>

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

// Jobs submitted one SubmitJob call each.
void SchedulerSubmitJob(benchmark::State& state, int32_t jobs) {
    JobScheduler scheduler(static_cast<int32_t>(state.range(0)), JobScheduler::kGroupCount, -1);
    for (auto _ : state) {
        const int32_t group = scheduler.BeginGroup(jobs);
        for (int32_t i = 0; i < jobs; ++i)
            scheduler.SubmitJob(group, &EmptyJob, JobData(i), nullptr);
        scheduler.WaitForGroup(group);
    }
    state.SetItemsProcessed(state.iterations() * jobs);
}

// The same jobs as one batch; building the records is part of the cost, as it is for a caller.
void SchedulerSubmitJobs(benchmark::State& state, int32_t jobs) {
    JobScheduler scheduler(static_cast<int32_t>(state.range(0)), JobScheduler::kGroupCount, -1);
    std::vector<Job> records(static_cast<size_t>(jobs));
    for (auto _ : state) {
        for (int32_t i = 0; i < jobs; ++i)
            records[static_cast<size_t>(i)] = Job{&EmptyJob, JobData(i), nullptr};
        const int32_t group = scheduler.BeginGroup(jobs);
        scheduler.SubmitJobs(group, records.data(), jobs);
        scheduler.WaitForGroup(group);
    }
    state.SetItemsProcessed(state.iterations() * jobs);
}

// One task spawned per job, as the scheduler queues one record per job.
void TbbTaskPerJob(benchmark::State& state, int32_t jobs) {
    const int threads = static_cast<int>(state.range(0)) + 1;
    // Lifts oneTBB's own limit of one thread per processor the process may run on.
    tbb::global_control parallelism(tbb::global_control::max_allowed_parallelism, threads);
    tbb::task_arena arena(threads);
    for (auto _ : state) {
        arena.execute([jobs] {
            tbb::task_group group;
            for (int32_t i = 0; i < jobs; ++i)
                group.run([i] { EmptyJob(JobData(i)); });
            group.wait();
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

// The argument is the worker count: one, four, and the seven of an eight-processor machine. The
// submitting thread works as well, so oneTBB's arena gets one thread more.
void WorkerCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(4)->Arg(7)->UseRealTime();
}

BENCHMARK_CAPTURE(SchedulerSubmitJob, LargeGroup, kLargeGroupJobs)->Apply(WorkerCounts);
BENCHMARK_CAPTURE(SchedulerSubmitJobs, LargeGroup, kLargeGroupJobs)->Apply(WorkerCounts);
BENCHMARK_CAPTURE(TbbTaskPerJob, LargeGroup, kLargeGroupJobs)->Apply(WorkerCounts);
BENCHMARK_CAPTURE(Inline, LargeGroup, kLargeGroupJobs)->UseRealTime();
BENCHMARK_CAPTURE(SchedulerSubmitJob, SmallGroup, kSmallGroupJobs)->Apply(WorkerCounts);
BENCHMARK_CAPTURE(SchedulerSubmitJobs, SmallGroup, kSmallGroupJobs)->Apply(WorkerCounts);
BENCHMARK_CAPTURE(TbbTaskPerJob, SmallGroup, kSmallGroupJobs)->Apply(WorkerCounts);
BENCHMARK_CAPTURE(Inline, SmallGroup, kSmallGroupJobs)->UseRealTime();

} // namespace
} // namespace Orvex
