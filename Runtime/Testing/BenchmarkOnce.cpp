#include "Runtime/Testing/BenchmarkOnce.h"

#include <cstdlib>

namespace Orvex {

// Read at registration too, before main.
bool IsBenchmarkRunOnce() {
    static const bool once = std::getenv("ORVEX_BENCHMARK_ONCE") != nullptr;
    return once;
}

int64_t BenchmarkIterations(int64_t count) {
    return IsBenchmarkRunOnce() ? 1 : count;
}

} // namespace Orvex
