// The cost of one engine message sent to every active game object among 10,000: collecting the
// live game objects, ordering their instance IDs and looking each one up again before delivery.
// Baseline: a direct walk of the active list sending to each game object, which does not survive
// receivers that destroy others.
#include "Runtime/ObjectModel/Benchmarks/BenchmarkScene.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int kGameObjectCount = 10000;

// No class handles the message, so both sides pay the walk and one bit test per component only.
class ActiveScene {
public:
    ActiveScene() {
        SetUpBenchmarkScene();
        m_GameObjects.reserve(kGameObjectCount);
        for (int i = 0; i < kGameObjectCount; ++i) {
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
    ActiveScene scene;
    ActiveGameObjectLists::Node& head = GetActiveGameObjectLists()->GetUntaggedHead();
    for (auto _ : state) {
        for (ActiveGameObjectLists::Node* node = head.next; node != &head; node = node->next)
            node->owner->SendMessage(kOnApplicationQuit, MessagePayload());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectWalkOfActiveList);

void BM_SendMessageToEveryActiveGameObject(benchmark::State& state) {
    ActiveScene scene;
    SceneBroadcaster broadcaster;
    for (auto _ : state) {
        broadcaster.SendMessageToEveryActiveGameObject(kOnApplicationQuit, MessagePayload());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SendMessageToEveryActiveGameObject);

} // namespace
} // namespace Orvex
