// The cost of one engine message sent to every active game object, per object at 1,000, 10,000 and
// 100,000 of them: collecting the active game objects, ordering their instance IDs and looking each
// one up again before delivery.
// Baseline: a direct walk of the active list sending to each game object, which does not survive
// receivers that destroy others.
#include "Runtime/ObjectModel/Benchmarks/BenchmarkScene.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// No class handles the message, so both sides pay the walk and one bit test per component only.
class ActiveScene {
public:
    explicit ActiveScene(int64_t count) {
        SetUpBenchmarkScene();
        m_GameObjects.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            GameObject* gameObject = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            std::string error;
            gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
            gameObject->Activate();
            m_GameObjects.push_back(gameObject);
        }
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

void BM_DirectWalkOfActiveList(benchmark::State& state) {
    ActiveScene scene(state.range(0));
    ActiveGameObjectLists::Node& head = GetActiveGameObjectLists()->GetUntaggedHead();
    for (auto _ : state) {
        for (ActiveGameObjectLists::Node* node = head.next; node != &head; node = node->next)
            node->owner->SendMessage(kOnApplicationQuit, MessagePayload());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectWalkOfActiveList)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_SendMessageToEveryActiveGameObject(benchmark::State& state) {
    ActiveScene scene(state.range(0));
    SceneBroadcaster broadcaster;
    for (auto _ : state) {
        broadcaster.SendMessageToEveryActiveGameObject(kOnApplicationQuit, MessagePayload());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendMessageToEveryActiveGameObject)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
} // namespace Orvex
