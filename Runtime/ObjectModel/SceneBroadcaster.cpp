#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <algorithm>

namespace Orvex {

namespace {

SceneBroadcaster g_SceneBroadcaster;
SceneBroadcaster* g_Broadcaster = &g_SceneBroadcaster;

// Instance IDs rather than pointers, so that a receiver destroying another is seen; ascending, as
// an ordered set would give them, without a node per game object.
void CollectActiveGameObjectIDs(DynamicArray<int32_t>& active) {
    DynamicArray<Object*> gameObjects(kMemBaseObject);
    Object::FindAllObjectsOfType(GameObject::kClassID, &gameObjects, false);
    active.reserve(gameObjects.size());
    for (Object* object : gameObjects) {
        if (static_cast<GameObject*>(object)->IsActive())
            active.push_back(object->GetInstanceID());
    }
    std::sort(active.begin(), active.end());
}

} // namespace

void SceneBroadcaster::SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) {
    DynamicArray<int32_t> active(kMemBaseObject);
    CollectActiveGameObjectIDs(active);
    for (const int32_t instanceID : active) {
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
