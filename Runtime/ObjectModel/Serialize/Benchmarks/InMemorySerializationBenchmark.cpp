// Gathering every object a graph of 4096 objects reaches (two followed references each), against
// the remap passes alone over the same objects with a functor that does nothing: the difference is
// the cost of resolving, the set and the pending list.
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

namespace Orvex {
namespace {

constexpr int kNodeCount = 4096;

class Node : public Object {
public:
    Node() : Object(kMemBaseObject, kCreateObjectDefault) { AllocateNextInstanceID(this); }
    ~Node() override { ReleaseObjectIdentity(this); }
    int32_t GetClassID() const override { return 200; }
    void TransferRemap(RemapPPtrTransfer& transfer) override {
        transfer.Transfer(m_Next, "m_Next", kMetaCollectReferences);
        transfer.Transfer(m_Skip, "m_Skip", kMetaCollectReferences);
    }

    PPtr<Object> m_Next;
    PPtr<Object> m_Skip;
};

// Each node refers to the next and to one a quarter of the way round, so paths join and loop.
struct Graph {
    Graph() {
        for (int i = 0; i < kNodeCount; ++i)
            nodes.push_back(std::make_unique<Node>());
        for (int i = 0; i < kNodeCount; ++i) {
            nodes[i]->m_Next = PPtr<Object>(nodes[(i + 1) % kNodeCount]->GetInstanceID());
            nodes[i]->m_Skip = PPtr<Object>(nodes[(i + kNodeCount / 4) % kNodeCount]->GetInstanceID());
        }
    }
    std::vector<std::unique_ptr<Node>> nodes;
};

class KeepIDFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override { return instanceID; }
};

void BM_CollectReferencedObjects(benchmark::State& state) {
    Graph graph;
    for (auto _ : state) {
        std::set<int32_t> ids;
        CollectReferencedObjects(*graph.nodes[0], ids);
        benchmark::DoNotOptimize(ids.size());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_RemapPassesOnly(benchmark::State& state) {
    Graph graph;
    KeepIDFunctor functor;
    RemapPPtrTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&functor);
    for (auto _ : state) {
        for (const std::unique_ptr<Node>& node : graph.nodes)
            node->TransferRemap(transfer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

BENCHMARK(BM_CollectReferencedObjects);
BENCHMARK(BM_RemapPassesOnly);

} // namespace
} // namespace Orvex
