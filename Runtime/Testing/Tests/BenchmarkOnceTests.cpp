// Runtime/Testing/Tests/BenchmarkOnceTests.cpp
#include "Runtime/Testing/BenchmarkOnce.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

namespace Orvex {
namespace {

// A program of three cases, two of which stop as a case that meets a recording fake or misses its
// fixture does: both count, so the program and its once-run fail.
TEST(BenchmarkOnce, EachCaseThatStopsWithAnErrorCounts) {
    benchmark::RegisterBenchmark("Measures", [](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(state.iterations());
    });
    benchmark::RegisterBenchmark("StopsBeforeItsLoop", [](benchmark::State& state) {
        state.SkipWithError("a recording fake ran");
        for (auto _ : state) {
        }
    });
    benchmark::RegisterBenchmark("StopsAfterItsLoop", [](benchmark::State& state) {
        for (auto _ : state) {
        }
        state.SkipWithError("the fixture holds nothing");
    });
    int argc = 2;
    char program[] = "BenchmarkOnceTests";
    char minTime[] = "--benchmark_min_time=0";
    char* argv[] = {program, minTime, nullptr};
    benchmark::Initialize(&argc, argv);
    EXPECT_EQ(RunBenchmarksCountingErrors(), 2);
    benchmark::ClearRegisteredBenchmarks();
}

} // namespace
} // namespace Orvex
