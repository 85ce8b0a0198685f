// Runtime/Testing/BenchmarkOnce.h
#pragma once
// CTest runs each benchmark case once, to find a case that faults, with ORVEX_BENCHMARK_ONCE set in
// the environment: there a case that fixes its iteration count or the size of its input takes the
// least that still runs all of its code.
#include <cstdint>

namespace Orvex {

bool IsBenchmarkRunOnce();
// The count, or one in a run once.
int64_t BenchmarkIterations(int64_t count);

// Runs the cases the command line selects through the reporter its flags choose, and answers how
// many reported an error (a case that stopped with SkipWithError, a recording fake's stop among
// them): a case that measured nothing fails its program instead of passing with no figure.
int64_t RunBenchmarksCountingErrors();

} // namespace Orvex
