#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include "Runtime/ObjectModel/GameObject.h"

#include <set>

namespace Orvex {

namespace {

SceneBroadcaster g_SceneBroadcaster;
SceneBroadcaster* g_Broadcaster = &g_SceneBroadcaster;

// Instance IDs rather than pointers, so that a receiver destroying another is seen.
std::set<int32_t> CollectActiveGameObjectIDs() {
    DynamicArray<Object*> gameObjects(kMemBaseObject);
    Object::FindAllObjectsOfType(GameObject::kClassID, &gameObjects, false);
    std::set<int32_t> active;
    for (Object* object : gameObjects) {
        if (static_cast<GameObject*>(object)->IsActive())
            active.insert(object->GetInstanceID());
    }
    return active;
}

} // namespace

void SceneBroadcaster::SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) {
    for (const int32_t instanceID : CollectActiveGameObjectIDs()) {
        Object* object = FindObjectInIDMapLocked(instanceID);
        if (object == nullptr || object->GetClassID() != GameObject::kClassID)
            continue;
        GameObject* gameObject = static_cast<GameObject*>(object);
        if (gameObject->IsActive())
            gameObject->SendMessage(message, payload);
    }
}

SceneBroadcaster& GetSceneBroadcaster() {
    return *g_Broadcaster;
}

void SetSceneBroadcaster(SceneBroadcaster* broadcaster) {
    g_Broadcaster = broadcaster != nullptr ? broadcaster : &g_SceneBroadcaster;
}

} // namespace Orvex
