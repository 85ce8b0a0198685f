#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <algorithm>

namespace Orvex {

namespace {

SceneBroadcaster g_SceneBroadcaster;
SceneBroadcaster* g_Broadcaster = &g_SceneBroadcaster;

struct Receiver {
    int32_t instanceID;
    GameObject* gameObject;
};

bool ByInstanceID(const Receiver& a, const Receiver& b) {
    return a.instanceID < b.instanceID;
}

bool ByDescendingInstanceID(const Receiver& a, const Receiver& b) {
    return a.instanceID > b.instanceID;
}

// Appends the list's game objects in instance-ID order. A list is usually ordered already: game
// objects join it as they are activated, mostly in the order they were made, and objects made at
// run time take descending IDs.
void AppendActive(ActiveGameObjectLists::Node& head, DynamicArray<Receiver>& receivers) {
    const size_t start = receivers.size();
    for (ActiveGameObjectLists::Node* node = head.next; node != &head; node = node->next)
        receivers.push_back(Receiver{node->instanceID, node->owner});
    Receiver* first = receivers.begin() + start;
    if (std::is_sorted(first, receivers.end(), ByDescendingInstanceID))
        std::reverse(first, receivers.end());
    else if (!std::is_sorted(first, receivers.end(), ByInstanceID))
        std::sort(first, receivers.end(), ByInstanceID);
}

// The active lists hold exactly the game objects active in the hierarchy, so they stand in for a
// search of every live object; ordered by instance ID, as an ordered set would give them.
void CollectActiveGameObjects(DynamicArray<Receiver>& receivers) {
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr)
        return;
    AppendActive(lists->GetTaggedHead(), receivers);
    const size_t tagged = receivers.size();
    AppendActive(lists->GetUntaggedHead(), receivers);
    std::inplace_merge(receivers.begin(), receivers.begin() + tagged, receivers.end(), ByInstanceID);
}

// A receiver may destroy others: once any object has left the map since the collection, each
// game object is looked up again by its instance ID; until then the collected pointers hold.
GameObject* FindReceiver(const Receiver& receiver, uint64_t removalsAtCollection) {
    if (GetObjectRemovalCount() == removalsAtCollection)
        return receiver.gameObject;
    Object* object = FindObjectInIDMapLocked(receiver.instanceID);
    if (object == nullptr || object->GetClassID() != GameObject::kClassID)
        return nullptr;
    return static_cast<GameObject*>(object);
}

} // namespace

void SceneBroadcaster::SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) {
    DynamicArray<Receiver> receivers(kMemTempAlloc);
    const uint64_t removals = GetObjectRemovalCount();
    CollectActiveGameObjects(receivers);
    constexpr size_t kPrefetchDistance = 8;
    for (size_t i = 0; i < receivers.size(); ++i) {
        // The game objects' addresses are known ahead, unlike in a walk of the list.
        if (i + kPrefetchDistance < receivers.size())
            __builtin_prefetch(receivers[i + kPrefetchDistance].gameObject);
        GameObject* gameObject = FindReceiver(receivers[i], removals);
        if (gameObject != nullptr && gameObject->IsActive())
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
