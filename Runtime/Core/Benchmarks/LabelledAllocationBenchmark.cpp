// Labelled allocation against the C library's malloc and mimalloc on the same traces.
#include "Runtime/Core/Memory/Allocation.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr int kSlots = 1024;
constexpr int kTraceLength = 1 << 16;

// Each step frees whatever a slot holds and allocates a new block of 16 to 512 bytes there, so
// allocations and releases interleave in a random order over a live set of about kSlots blocks.
struct TraceStep {
    uint16_t slot;
    uint16_t size;
};

const std::vector<TraceStep>& GetSmallBlockTrace() {
    static const std::vector<TraceStep> trace = [] {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> slot(0, kSlots - 1);
        std::uniform_int_distribution<int> size(16, 512);
        std::vector<TraceStep> steps(kTraceLength);
        for (TraceStep& step : steps)
            step = {static_cast<uint16_t>(slot(random)), static_cast<uint16_t>(size(random))};
        return steps;
    }();
    return trace;
}

struct LabelledHeap {
    static void* Allocate(size_t size) { return AllocateWithLabel(size, 16, kMemDefault, 0, "", 0); }
    static void Free(void* pointer) { FreeWithLabel(pointer, kMemDefault); }
};

struct SystemMalloc {
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* pointer) { std::free(pointer); }
};

// mimalloc is loaded at run time so that it does not replace the C library's malloc for the
// whole program, which would make the two baselines the same.
struct Mimalloc {
    using AllocateFunction = void* (*)(size_t);
    using FreeFunction = void (*)(void*);
    static AllocateFunction s_Allocate;
    static FreeFunction s_Free;

    static bool Load() {
        if (s_Allocate != nullptr)
            return true;
        void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return false;
        s_Allocate = reinterpret_cast<AllocateFunction>(dlsym(library, "mi_malloc"));
        s_Free = reinterpret_cast<FreeFunction>(dlsym(library, "mi_free"));
        return s_Allocate != nullptr && s_Free != nullptr;
    }
    static void* Allocate(size_t size) { return s_Allocate(size); }
    static void Free(void* pointer) { s_Free(pointer); }
};
Mimalloc::AllocateFunction Mimalloc::s_Allocate = nullptr;
Mimalloc::FreeFunction Mimalloc::s_Free = nullptr;

template <typename Heap>
void SmallBlockMix(benchmark::State& state) {
    const std::vector<TraceStep>& trace = GetSmallBlockTrace();
    std::vector<void*> slots(kSlots, nullptr);
    for (auto _ : state) {
        for (const TraceStep& step : trace) {
            Heap::Free(slots[step.slot]);
            slots[step.slot] = Heap::Allocate(step.size);
            static_cast<char*>(slots[step.slot])[0] = 1;
        }
        benchmark::ClobberMemory();
    }
    for (void* block : slots)
        Heap::Free(block);
    state.SetItemsProcessed(state.iterations() * kTraceLength);
}

void SmallBlockMixMimalloc(benchmark::State& state) {
    if (!Mimalloc::Load()) {
        state.SkipWithError("libmimalloc.so.2 not found");
        return;
    }
    SmallBlockMix<Mimalloc>(state);
}

BENCHMARK(SmallBlockMix<LabelledHeap>)->Name("SmallBlockMix/Labelled");
BENCHMARK(SmallBlockMix<SystemMalloc>)->Name("SmallBlockMix/Malloc");
BENCHMARK(SmallBlockMixMimalloc)->Name("SmallBlockMix/Mimalloc");

// Temporary allocations in the way the engine makes them: a few blocks, released in reverse. The
// argument is the smallest block's size; the others grow from it by half its size each.
constexpr int kTemporaryDepth = 8;

template <typename Allocate, typename Free>
void TemporaryBlocks(benchmark::State& state, Allocate allocate, Free free) {
    const size_t base = static_cast<size_t>(state.range(0));
    void* blocks[kTemporaryDepth];
    for (auto _ : state) {
        // The value form: with this compiler, the reference form's read-write operand lets an inlined
        // allocation's result reach only a temporary, and the array keeps garbage.
        for (int i = 0; i < kTemporaryDepth; ++i) {
            blocks[i] = allocate(base + base / 2 * i);
            benchmark::DoNotOptimize(std::as_const(blocks[i]));
        }
        for (int i = kTemporaryDepth - 1; i >= 0; --i)
            free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kTemporaryDepth);
}

void TemporaryLabel(benchmark::State& state) {
    TemporaryBlocks(
        state, [](size_t size) { return AllocateWithLabel(size, 16, kMemTempAlloc, 0, "", 0); },
        [](void* pointer) { FreeWithLabel(pointer, kMemTempAlloc); });
}

void TemporaryMalloc(benchmark::State& state) {
    TemporaryBlocks(
        state, [](size_t size) { return std::malloc(size); }, [](void* pointer) { std::free(pointer); });
}

// 16 B to 16 KB; at the largest, the eight blocks take 352 KB of the main thread's 512 KB stack.
BENCHMARK(TemporaryLabel)->RangeMultiplier(4)->Range(16, 16 << 10);
BENCHMARK(TemporaryMalloc)->RangeMultiplier(4)->Range(16, 16 << 10);

} // namespace
} // namespace Orvex
