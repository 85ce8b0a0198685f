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

} // namespace Orvex
