// The cost of one engine message sent to every active game object, per object at 1,000, 10,000 and
// 100,000 of them: collecting the active game objects in instance-ID order and sending to each,
// guarded against receivers that destroy or deactivate others. Game objects activated in the order
// they were made, and, apart, in a shuffled order, which the broadcast has to sort.
// Baseline: a direct walk of the active list sending to each game object, which does not survive
// receivers that destroy others.
#include "Runtime/ObjectModel/Benchmarks/BenchmarkScene.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// No class handles the message, so both sides pay the walk and one bit test per component only.
class ActiveScene {
public:
    explicit ActiveScene(int64_t count, bool shuffled = false) {
        SetUpBenchmarkScene();
        m_GameObjects.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            GameObject* gameObject = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            std::string error;
            gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
            m_GameObjects.push_back(gameObject);
        }
        std::vector<GameObject*> activation = m_GameObjects;
        if (shuffled)
            std::shuffle(activation.begin(), activation.end(), std::mt19937(19));
        for (GameObject* gameObject : activation)
            gameObject->Activate();
    }
    ~ActiveScene() {
        for (GameObject* gameObject : m_GameObjects) {
            while (gameObject->GetComponentCount() != 0) {
                Component* component = gameObject->GetComponentAt(0);
                gameObject->DetachComponentAt(0);
                DestroySingleObject(component);
            }
            DestroySingleObject(gameObject);
        }
    }
    ActiveScene(const ActiveScene&) = delete;
    ActiveScene& operator=(const ActiveScene&) = delete;

private:
    std::vector<GameObject*> m_GameObjects;
};

void WalkActiveList(benchmark::State& state) {
    ActiveGameObjectLists::Node& head = GetActiveGameObjectLists()->GetUntaggedHead();
    for (auto _ : state) {
        for (ActiveGameObjectLists::Node* node = head.next; node != &head; node = node->next)
            node->owner->SendMessage(kOnApplicationQuit, MessagePayload());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Broadcast(benchmark::State& state) {
    SceneBroadcaster broadcaster;
    for (auto _ : state) {
        broadcaster.SendMessageToEveryActiveGameObject(kOnApplicationQuit, MessagePayload());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DirectWalkOfActiveList(benchmark::State& state) {
    ActiveScene scene(state.range(0));
    WalkActiveList(state);
}
BENCHMARK(BM_DirectWalkOfActiveList)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_SendMessageToEveryActiveGameObject(benchmark::State& state) {
    ActiveScene scene(state.range(0));
    Broadcast(state);
}
BENCHMARK(BM_SendMessageToEveryActiveGameObject)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_DirectWalkOfShuffledActiveList(benchmark::State& state) {
    ActiveScene scene(state.range(0), true);
    WalkActiveList(state);
}
BENCHMARK(BM_DirectWalkOfShuffledActiveList)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_SendMessageToEveryShuffledActiveGameObject(benchmark::State& state) {
    ActiveScene scene(state.range(0), true);
    Broadcast(state);
}
BENCHMARK(BM_SendMessageToEveryShuffledActiveGameObject)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
} // namespace Orvex
