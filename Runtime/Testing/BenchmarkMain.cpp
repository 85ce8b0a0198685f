// Benchmark programs measure the engine with its runtime up, as it runs in the program.
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    Orvex::Thread::SetMainThreadID();
    Orvex::AttachMainThreadMemory();
    Orvex::ExecuteInitializations();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Orvex::ExecuteCleanup();
    Orvex::DetachMainThreadMemory();
    return 0;
}
