// The cost of one frame of the player loop itself: every hook slot empty and no module installed,
// so what is measured is the loop's own order of steps, null tests and timing reads. Baseline: the
// monotonic-clock reads that the timing record makes in one frame.
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace Orvex {
namespace {

// Two reads for each of the ten timed regions of a frame with one fixed step.
constexpr int kClockReadsPerFrame = 20;

void BM_MonotonicClockReadsOfOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kClockReadsPerFrame; ++i) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            benchmark::DoNotOptimize(now);
        }
    }
}
BENCHMARK(BM_MonotonicClockReadsOfOneFrame);

// As the program runs frames before engine start-up: no manager at all.
void BM_PlayerLoopFrameWithoutManagers(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerLoop());
}
BENCHMARK(BM_PlayerLoopFrameWithoutManagers);

// With the time manager, so the frame advances time and runs its fixed steps as real time passes.
void BM_PlayerLoopFrameWithTimeManager(benchmark::State& state) {
    TimeManager time(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kTimeManagerSlot, &time);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerLoop());
    SetManagerInContext(kTimeManagerSlot, nullptr);
}
BENCHMARK(BM_PlayerLoopFrameWithTimeManager);

} // namespace
} // namespace Orvex
