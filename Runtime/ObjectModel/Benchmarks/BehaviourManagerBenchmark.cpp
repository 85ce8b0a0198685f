// One update pass over 10,000 behaviours against the baseline of a plain loop making the same
// virtual calls over the same objects: what the pass adds is its list stepping, one unlink and one
// append per behaviour.
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/Behaviour.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

constexpr int kBehaviourCount = 10000;

// The manager hooks are empty because Behaviours puts the node into the manager's list itself,
// without going through the enabled state.
class CountingBehaviour final : public Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override { ++m_Count; }
    void AddToManager() override {}
    void RemoveFromManager() override {}

    BehaviourListNode m_Node{this};
    uint64_t m_Count = 0;
};

class Behaviours {
public:
    Behaviours() {
        CreateBehaviourManagers();
        for (int i = 0; i < kBehaviourCount; ++i) {
            m_Owned.push_back(std::make_unique<CountingBehaviour>(kMemBaseObject, kCreateObjectDefault));
            m_Pointers.push_back(m_Owned.back().get());
            // Every behaviour gets order 0, so the pass works on a single bucket. The nodes wait
            // in its pending list until the first Update, which moves them over in one splice.
            GetBehaviourManager()->AddBehaviour(m_Owned.back()->m_Node, 0);
        }
    }
    ~Behaviours() {
        // Destroying the behaviours first lets each node unlink itself while the manager's list
        // heads still exist.
        m_Owned.clear();
        DestroyBehaviourManagers();
    }

    const std::vector<Behaviour*>& GetPointers() const { return m_Pointers; }
    uint64_t GetFirstCount() const { return m_Owned.front()->m_Count; }

private:
    std::vector<std::unique_ptr<CountingBehaviour>> m_Owned;
    // Typed as the base class: CountingBehaviour is final, so calls through its own type could be
    // resolved at compile time and the baseline would lose its virtual call.
    std::vector<Behaviour*> m_Pointers;
};

void BM_VirtualUpdateLoop(benchmark::State& state) {
    Behaviours behaviours;
    for (auto _ : state) {
        for (Behaviour* behaviour : behaviours.GetPointers())
            behaviour->Update();
        // Makes the compiler treat the counters as observed, so increments cannot be merged across
        // iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(behaviours.GetFirstCount());
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_VirtualUpdateLoop);

void BM_BehaviourManagerPass(benchmark::State& state) {
    Behaviours behaviours;
    BaseBehaviourManager* manager = GetBehaviourManager();
    for (auto _ : state) {
        manager->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(behaviours.GetFirstCount());
    // Counts 10,000 items an iteration, as the baseline does, so the two rates compare per
    // behaviour.
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_BehaviourManagerPass);

} // namespace
} // namespace Orvex
