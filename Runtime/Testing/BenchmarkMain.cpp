// Benchmark programs measure the engine with its runtime up, as it runs in the program.
#include "Runtime/Core/RuntimeStartup.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    Orvex::RuntimeInitialize(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Orvex::RuntimeCleanup();
    return 0;
}
