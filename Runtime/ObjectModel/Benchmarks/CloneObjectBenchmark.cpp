// Cloning a hierarchy of 64 game objects with their transforms (a root, 7 children, 8 below each),
// against the serialization round trip alone: each of the 128 objects written to a byte array and
// read into a spare object of its class made beforehand.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Benchmarks/BenchmarkScene.h"
#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int kChildCount = 7;
constexpr int kGrandchildCount = 8;
// Two objects, a game object and its transform, for each place in the tree: 2 * (1 + 7 + 7 * 8) =
// 128.
constexpr int kObjectCount = 2 * (1 + kChildCount + kChildCount * kGrandchildCount);

// Appends the game object and then its transform to the list, so parents come before their
// children. A parent passed in must already have its transform, which the new one is attached to.
GameObject* MakeGameObject(const char* name, GameObject* parent, std::vector<Object*>& all) {
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    std::string error;
    Transform* transform =
        static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
    if (parent != nullptr)
        transform->SetParent(parent->GetTransformComponent());
    all.push_back(gameObject);
    all.push_back(transform);
    return gameObject;
}

// The list only borrows its pointers; the destructor hands just the root to
// DestroyObjectHighLevel, so the list must not be used after that.
class Hierarchy {
public:
    Hierarchy() {
        SetUpBenchmarkScene();
        m_Root = MakeGameObject("Root", nullptr, m_All);
        for (int i = 0; i < kChildCount; ++i) {
            GameObject* child = MakeGameObject("Child", m_Root, m_All);
            for (int j = 0; j < kGrandchildCount; ++j)
                MakeGameObject("Grandchild", child, m_All);
        }
        // Activation comes once, after the whole tree is attached, and is asked of the root alone.
        m_Root->Activate();
    }
    ~Hierarchy() { DestroyObjectHighLevel(m_Root, true); }

    GameObject& Root() { return *m_Root; }
    const std::vector<Object*>& All() const { return m_All; }

private:
    GameObject* m_Root = nullptr;
    std::vector<Object*> m_All;
};

void BM_CloneHierarchy(benchmark::State& state) {
    Hierarchy hierarchy;
    for (auto _ : state) {
        Object* copy = CloneObject(hierarchy.Root());
        // The copy is destroyed in each iteration so that copies do not pile up, with the timer
        // stopped so that only cloning is measured. Stopping and restarting the timer has a small
        // cost of its own in each iteration.
        state.PauseTiming();
        DestroyObjectHighLevel(copy, true);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

void BM_SerializationRoundTripOnly(benchmark::State& state) {
    Hierarchy hierarchy;
    std::vector<Object*> spares;
    for (Object* source : hierarchy.All())
        spares.push_back(Object::Produce(source->GetClassID(), 0, kMemBaseObject, kCreateObjectDefault));
    // One array serves every object: each write is read back before the next begins.
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    for (auto _ : state) {
        for (size_t i = 0; i < spares.size(); ++i) {
            WriteObjectToVector(*hierarchy.All()[i], bytes, kTransferInMemoryCopy);
            ReadObjectFromVector(*spares[i], bytes, kTransferInMemoryCopy);
        }
        benchmark::ClobberMemory();
    }
    for (Object* spare : spares)
        DestroySingleObject(spare);
    // The same 128 items an iteration as the cloning benchmark, so the difference in time per item
    // is what cloning costs beyond the round trip.
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

BENCHMARK(BM_CloneHierarchy);
BENCHMARK(BM_SerializationRoundTripOnly);

} // namespace
} // namespace Orvex
