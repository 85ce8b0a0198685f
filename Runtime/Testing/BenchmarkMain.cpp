// Benchmark programs measure the engine with its runtime up, as it runs in the program. A case that
// reported an error fails the program.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Testing/BenchmarkOnce.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    Orvex::RuntimeInitialize(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int64_t failed = Orvex::RunBenchmarksCountingErrors();
    benchmark::Shutdown();
    Orvex::RuntimeCleanup();
    return failed == 0 ? 0 : 1;
}
