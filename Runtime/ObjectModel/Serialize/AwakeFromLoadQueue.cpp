// Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.cpp
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/ScriptComponentClassServices.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kGameObjectClassID = 1;
constexpr int32_t kGameManagerClassID = 9;
constexpr int32_t kRigidbody2DClassID = 50;
constexpr int32_t kRigidbodyClassID = 54;
constexpr int32_t kAnimatorClassID = 95;
constexpr int32_t kTerrainDataClassID = 156;
constexpr int32_t kCanvasClassID = 223;

// Gives 0 for an object that no longer exists or is no script component, so such items sort among
// the scripts of default order.
int32_t GetScriptExecutionOrder(int32_t instanceID) {
    Object* object = PPtr<Object>::Resolve(instanceID);
    if (object == nullptr || !Object::IsDerivedFrom(object->GetClassID(), Object::kScriptBehaviourClassID))
        return 0;
    return GetModuleInterface<ScriptComponentClassServices>().GetExecutionOrder(*object);
}

} // namespace

AwakeFromLoadQueue::AwakeFromLoadQueue(MemLabelId label)
    : m_Queues{DynamicArray<Item>(label), DynamicArray<Item>(label), DynamicArray<Item>(label),
               DynamicArray<Item>(label), DynamicArray<Item>(label), DynamicArray<Item>(label),
               DynamicArray<Item>(label), DynamicArray<Item>(label)} {}

// The switch matches exact class IDs and comes before the ancestry tests, so a listed class gets
// its own queue even if it also derives from Component. Class 54 gives 2, for example, while an
// unlisted component gives 4 and a class that is neither component nor manager gives 1.
int32_t AwakeFromLoadQueue::GetQueueIndex(int32_t classID) {
    switch (classID) {
    case kAnimatorClassID:
        return 5;
    case Object::kScriptBehaviourClassID:
        return kScriptQueue;
    case kTerrainDataClassID:
        return 6;
    case kRigidbody2DClassID:
    case kRigidbodyClassID:
        return 2;
    case kGameObjectClassID:
        return 4;
    case kCanvasClassID:
        return 3;
    default:
        break;
    }
    if (Object::IsDerivedFrom(classID, Component::kClassID))
        return 4;
    if (Object::IsDerivedFrom(classID, kGameManagerClassID))
        return kManagerQueue;
    return 1;
}

void AwakeFromLoadQueue::Reserve(size_t count) {
    // The mix of classes is not known yet, so each queue gets room for the whole batch: a count of
    // 100 reserves 100 items in each of queues 1 to 7.
    for (int32_t i = kManagerQueue + 1; i < kQueueCount; ++i)
        m_Queues[i].reserve(count);
}

void AwakeFromLoadQueue::Add(Object& object) {
    const int32_t classID = object.GetClassIDFromFlags();
    // Of the steps here, only RegisterObjectsInIDMap follows the stored pointer; the later ones
    // resolve the instance ID, because the object may be gone by then.
    m_Queues[GetQueueIndex(classID)].push_back(Item{&object, object.GetInstanceID(), classID});
}

void AwakeFromLoadQueue::RegisterObjectsInIDMap() {
    LockObjectIDMapMutex();
    for (DynamicArray<Item>& queue : m_Queues) {
        // The predicate does the registering itself, once per item. Kept items move forward in
        // their old order and the resize cuts off the rest, whose objects are already deleted: 5
        // items with 2 refused leave 3.
        Item* kept = std::remove_if(queue.begin(), queue.end(), [](const Item& item) {
            if (Object::SetClassIDAndRegister(item.object))
                return false;
            Object::DeleteUnregistered(item.object);
            return true;
        });
        queue.resize_uninitialized(static_cast<size_t>(kept - queue.begin()));
    }
    UnlockObjectIDMapMutex();
    // The check looks items up by instance ID, so it comes after every queue is registered, and it
    // runs with the lock released.
    CheckLoadedObjects();
}

void AwakeFromLoadQueue::CheckLoadedObjects() {
    for (const DynamicArray<Item>& queue : m_Queues) {
        for (const Item& item : queue) {
            // Resolved afresh for each item, since an earlier repair may have destroyed this one.
            if (Object* object = PPtr<Object>::Resolve(item.instanceID))
                object->CheckConsistency();
        }
    }
}

void AwakeFromLoadQueue::CallAfterLoad(int32_t queueIndex, int32_t awakeMode) {
    for (const Item& item : m_Queues[queueIndex]) {
        if (Object* object = PPtr<Object>::Resolve(item.instanceID))
            object->OnLoaded(awakeMode);
    }
}

void AwakeFromLoadQueue::AwakeQueueSortedByInstanceID(int32_t queueIndex, int32_t awakeMode) {
    DynamicArray<Item>& queue = m_Queues[queueIndex];
    // Sorts the queue itself, so the order items were added in is lost for later passes.
    std::sort(queue.begin(), queue.end(),
              [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
    CallAfterLoad(queueIndex, awakeMode);
}

void AwakeFromLoadQueue::AwakeAllSortedByInstanceID(int32_t awakeMode) {
    for (int32_t i = 0; i < kQueueCount; ++i)
        AwakeQueueSortedByInstanceID(i, awakeMode);
}

void AwakeFromLoadQueue::AwakeInExecutionOrder(int32_t awakeMode) {
    struct Keyed {
        int32_t order;
        Item item;
    };
    DynamicArray<Item>& scripts = m_Queues[kScriptQueue];
    DynamicArray<Keyed> keyed(kMemTempAlloc);
    // If the temporary memory cannot be reserved, the sort is skipped and the scripts wake in
    // their present queue order.
    if (keyed.reserve(scripts.size())) {
        // The order is fetched once per script before sorting, which keeps the lookup out of the
        // comparisons.
        for (const Item& item : scripts)
            keyed.push_back(Keyed{GetScriptExecutionOrder(item.instanceID), item});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            // Equal orders put the higher instance ID first, the reverse of
            // AwakeQueueSortedByInstanceID. Scripts with (order, ID) of (0, 10), (0, 12) and (-5,
            // 30) wake as 30, 12, 10.
            return a.order != b.order ? a.order < b.order : a.item.instanceID > b.item.instanceID;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            scripts[i] = keyed[i].item;
    }
    for (int32_t i = 0; i < kQueueCount; ++i)
        CallAfterLoad(i, awakeMode);
}

void AwakeFromLoadQueue::AwakeManagers(int32_t awakeMode) {
    AwakeQueueSortedByInstanceID(kManagerQueue, awakeMode);
    // Emptied so that a later pass over all queues does not wake the managers again.
    ClearQueue(kManagerQueue);
}

void AwakeFromLoadQueue::ClearQueue(int32_t queueIndex) {
    // Drops the items only; the objects they point to are left alone.
    m_Queues[queueIndex].clear();
}

void AwakeFromLoadQueue::ClearAll() {
    for (DynamicArray<Item>& queue : m_Queues)
        queue.clear();
}

void CheckAndAwakeLoadedObject(Object& object, int32_t awakeMode) {
    // The reference is used again after the repair, so the object must outlive it.
    object.CheckConsistency();
    object.OnLoaded(awakeMode);
}

void ForwardAfterLoad(Object& object, void*, int32_t awakeMode) {
    object.OnLoaded(awakeMode);
}

} // namespace Orvex
