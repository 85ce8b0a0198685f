// Small managed objects on the collected heap against the C library's malloc and free of the same
// size over the same replacement trace, and the time one full collection takes per live set. The
// collector marks on helper threads, so times are wall-clock times.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace Orvex {
namespace {

// A list node: 16 bytes of header, a reference and a value, 32 bytes in all.
struct BenchmarkNode : ManagedObject {
    BenchmarkNode* m_Next;
    int32_t m_Value;
};

ManagedClass* g_NodeClass = nullptr;

void DefineBenchmarkImage(ManagedImage& image) {
    g_NodeClass = image.DefineClass<BenchmarkNode>("Benchmark", "Node", GetCoreClass(kCoreObject), 0);
    g_NodeClass->AddField("m_Next", &BenchmarkNode::m_Next, g_NodeClass->GetType(), kManagedFieldPublic);
    g_NodeClass->AddField("m_Value", &BenchmarkNode::m_Value, GetCoreClass(kCoreInt32)->GetType(),
                          kManagedFieldPublic);
}

void StartRuntime() {
    if (g_NodeClass != nullptr)
        return;
    ManagedRuntime::Initialize("Orvex benchmark domain");
    ManagedRuntime::GetDomain()->RegisterImage("Benchmark", "Benchmark.dll", &DefineBenchmarkImage);
}

constexpr int kTraceLength = 1 << 16;

// The slot each step replaces, uniformly over a live set of the benchmark's size.
std::vector<uint32_t> MakeSlotTrace(int liveCount) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> slot(0, liveCount - 1);
    std::vector<uint32_t> trace(kTraceLength);
    for (uint32_t& step : trace)
        step = static_cast<uint32_t>(slot(random));
    return trace;
}

void BM_ManagedNewObject(benchmark::State& state) {
    StartRuntime();
    const int liveCount = static_cast<int>(state.range(0));
    const std::vector<uint32_t> trace = MakeSlotTrace(liveCount);
    // The live set is rooted by a handle on the array that holds it; replaced nodes become garbage.
    ManagedArray* live = ManagedHeap::NewArray(g_NodeClass, liveCount);
    const uint32_t root = GetManagedGCHandleTable().New(live);
    auto** slots = static_cast<BenchmarkNode**>(ManagedArrayElementAddress(live, 0, kManagedReferenceSize));
    for (auto _ : state) {
        for (uint32_t slot : trace) {
            auto* node = static_cast<BenchmarkNode*>(ManagedHeap::NewObject(g_NodeClass));
            node->m_Value = static_cast<int32_t>(slot);
            slots[slot] = node;
        }
    }
    benchmark::DoNotOptimize(slots[0]);
    GetManagedGCHandleTable().Free(root);
    state.SetItemsProcessed(state.iterations() * kTraceLength);
}
BENCHMARK(BM_ManagedNewObject)->Arg(1024)->Arg(65536)->UseRealTime();

void BM_MallocFree(benchmark::State& state) {
    const int liveCount = static_cast<int>(state.range(0));
    const std::vector<uint32_t> trace = MakeSlotTrace(liveCount);
    std::vector<void*> slots(static_cast<size_t>(liveCount), nullptr);
    for (auto _ : state) {
        for (uint32_t slot : trace) {
            std::free(slots[slot]);
            auto* node = static_cast<BenchmarkNode*>(std::calloc(1, sizeof(BenchmarkNode)));
            node->m_Value = static_cast<int32_t>(slot);
            slots[slot] = node;
        }
    }
    benchmark::DoNotOptimize(slots[0]);
    for (void* node : slots)
        std::free(node);
    state.SetItemsProcessed(state.iterations() * kTraceLength);
}
BENCHMARK(BM_MallocFree)->Arg(1024)->Arg(65536)->UseRealTime();

// A full collection with the given number of live nodes chained in one list.
void BM_ManagedCollect(benchmark::State& state) {
    StartRuntime();
    BenchmarkNode* head = nullptr;
    for (int64_t index = 0; index < state.range(0); ++index) {
        auto* node = static_cast<BenchmarkNode*>(ManagedHeap::NewObject(g_NodeClass));
        node->m_Next = head;
        head = node;
    }
    const uint32_t root = GetManagedGCHandleTable().New(head);
    head = nullptr;
    for (auto _ : state)
        ManagedHeap::Collect();
    GetManagedGCHandleTable().Free(root);
    state.counters["heap_bytes"] = static_cast<double>(ManagedHeap::GetHeapSize());
}
BENCHMARK(BM_ManagedCollect)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace Orvex
