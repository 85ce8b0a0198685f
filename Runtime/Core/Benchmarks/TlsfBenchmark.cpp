#include "Runtime/Core/Memory/Tlsf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kTraceSlots = 256;
constexpr size_t kTraceOps = 16384;
constexpr size_t kMinSize = 16;
constexpr size_t kMaxSize = 4096;

// One step of the shared trace: allocate `size` bytes into `slot`, or release the slot when size is 0.
struct TraceOp {
    uint32_t slot;
    uint32_t size;
};

// A fixed pseudo-random mix over a few hundred slots; it ends by releasing every live slot, so each
// run of it leaves the heap as it found it.
const std::vector<TraceOp>& Trace() {
    static const std::vector<TraceOp> trace = [] {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<uint32_t> slot(0, kTraceSlots - 1);
        std::uniform_int_distribution<uint32_t> size(kMinSize, kMaxSize);
        std::vector<bool> live(kTraceSlots, false);
        std::vector<TraceOp> ops;
        for (size_t i = 0; i < kTraceOps; ++i) {
            const uint32_t s = slot(random);
            ops.push_back({s, live[s] ? 0 : size(random)});
            live[s] = !live[s];
        }
        for (uint32_t s = 0; s < kTraceSlots; ++s)
            if (live[s])
                ops.push_back({s, 0});
        return ops;
    }();
    return trace;
}

template <typename Allocate, typename Release>
void RunTrace(benchmark::State& state, Allocate allocate, Release release) {
    const std::vector<TraceOp>& trace = Trace();
    std::vector<void*> slots(kTraceSlots, nullptr);
    size_t failures = 0;
    for (auto _ : state) {
        for (const TraceOp& op : trace) {
            void*& slot = slots[op.slot];
            if (op.size == 0) {
                release(slot);
                continue;
            }
            slot = allocate(op.size);
            failures += slot == nullptr;
            benchmark::DoNotOptimize(slot);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(trace.size()));
    state.counters["failures"] = double(failures);
}

// Big enough for the trace's live set at its worst fragmentation.
constexpr size_t kTracePoolBytes = 4 << 20;

void BM_TraceTlsf(benchmark::State& state) {
    void* memory = std::malloc(kTracePoolBytes);
    tlsf_t tlsf = tlsf_create(memory, kTracePoolBytes);
    RunTrace(
        state, [tlsf](size_t size) { return tlsf_allocate(tlsf, size); },
        [tlsf](void* ptr) { tlsf_release(tlsf, ptr); });
    std::free(memory);
}
BENCHMARK(BM_TraceTlsf);

void BM_TraceMalloc(benchmark::State& state) {
    RunTrace(
        state, [](size_t size) { return std::malloc(size); }, [](void* ptr) { std::free(ptr); });
}
BENCHMARK(BM_TraceMalloc);

constexpr size_t kFillPoolBytes = 64 << 20;
constexpr size_t kBatch = 256;

// Brings the pool to about `percent` of its bytes in use by churning random blocks around that level, so
// the free space left is fragmented rather than one block at the end. Returns the bytes in use.
size_t FillTo(tlsf_t tlsf, size_t percent, std::mt19937& random) {
    std::uniform_int_distribution<size_t> size(kMinSize, kMaxSize);
    const size_t target = kFillPoolBytes * percent / 100;
    std::vector<void*> live;
    std::vector<size_t> sizes;
    size_t used = 0;
    for (int step = 0; step < 200000 && target > 0; ++step) {
        if (used < target) {
            const size_t bytes = size(random);
            if (void* ptr = tlsf_allocate(tlsf, bytes)) {
                live.push_back(ptr);
                sizes.push_back(bytes);
                used += bytes;
            }
            continue;
        }
        const size_t index = std::uniform_int_distribution<size_t>(0, live.size() - 1)(random);
        tlsf_release(tlsf, live[index]);
        used -= sizes[index];
        live[index] = live.back();
        sizes[index] = sizes.back();
        live.pop_back();
        sizes.pop_back();
    }
    return used;
}

// Time of tlsf_allocate alone, in batches whose release is not timed.
void BM_TlsfAllocateAtFill(benchmark::State& state) {
    void* memory = std::malloc(kFillPoolBytes);
    tlsf_t tlsf = tlsf_create(memory, kFillPoolBytes);
    std::mt19937 random(7);
    const size_t used = FillTo(tlsf, size_t(state.range(0)), random);
    std::uniform_int_distribution<size_t> size(kMinSize, kMaxSize);
    std::vector<size_t> sizes(kBatch * 16);
    for (size_t& s : sizes)
        s = size(random);
    void* batch[kBatch];
    size_t next = 0;
    size_t failures = 0;
    for (auto _ : state) {
        for (void*& ptr : batch) {
            ptr = tlsf_allocate(tlsf, sizes[next++ % sizes.size()]);
            // The read-only form: g++ 12 keeps the array element stale after the read-write form's
            // asm, so the release below would take whatever the stack held.
            benchmark::DoNotOptimize(std::as_const(ptr));
        }
        state.PauseTiming();
        for (size_t i = kBatch; i-- > 0;) {
            failures += batch[i] == nullptr;
            tlsf_release(tlsf, batch[i]);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kBatch));
    state.counters["failures"] = double(failures);
    state.counters["fill%"] = 100.0 * double(used) / double(kFillPoolBytes);
    std::free(memory);
}
BENCHMARK(BM_TlsfAllocateAtFill)->Arg(0)->Arg(25)->Arg(50)->Arg(75)->Arg(90);

} // namespace
} // namespace Orvex
