// Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class Object;

// The objects of one loading or activation pass, given their after-load step together in a fixed
// class order: managers, assets, physics bodies, canvases, game objects and components, animators,
// terrain data, and last the script components in their scripts' execution order.
class AwakeFromLoadQueue {
public:
    static constexpr int32_t kQueueCount = 8;
    static constexpr int32_t kManagerQueue = 0;
    static constexpr int32_t kScriptQueue = 7;

    struct Item {
        Object* object;
        int32_t instanceID;
        int32_t classID;
    };

    explicit AwakeFromLoadQueue(MemLabelId label);
    AwakeFromLoadQueue(const AwakeFromLoadQueue&) = delete;
    AwakeFromLoadQueue& operator=(const AwakeFromLoadQueue&) = delete;
    virtual ~AwakeFromLoadQueue() = default;

    static int32_t GetQueueIndex(int32_t classID);

    // Room for count items in every queue but the managers'.
    void Reserve(size_t count);
    void Add(Object& object);
    // Enters a batch made on the loading thread into the loaded-object map under one lock, then
    // repairs it (CheckLoadedObjects). An object whose ID the map refuses is destroyed and dropped
    // from the batch, so that nothing wakes it or the object that holds the ID.
    void RegisterObjectsInIDMap();
    // Every queued object repairs what it read (CheckConsistency), in the order of the after-load
    // steps. A batch read together is checked whole before any of it wakes: a repair may reach
    // another object of the batch, and an after-load step relies on repaired data.
    void CheckLoadedObjects();
    void AwakeQueueSortedByInstanceID(int32_t queueIndex, int32_t awakeMode);
    void AwakeAllSortedByInstanceID(int32_t awakeMode);
    // Scripts by execution order; every other queue in the order its items were added.
    void AwakeInExecutionOrder(int32_t awakeMode);
    // Awakens the queued managers that still exist with the mode, then forgets them; the rebuild
    // of the manager context does this before it fills the slots. Virtual so that a start-up
    // sequence can be watched without managers.
    virtual void AwakeManagers(int32_t awakeMode);
    void ClearQueue(int32_t queueIndex);
    void ClearAll();

    const DynamicArray<Item>& GetQueue(int32_t queueIndex) const { return m_Queues[queueIndex]; }

private:
    // Objects destroyed by an earlier item's step are skipped: items are resolved by instance id.
    void CallAfterLoad(int32_t queueIndex, int32_t awakeMode);

    DynamicArray<Item> m_Queues[kQueueCount];
};

// The after-read step of an object read on its own: its repair, then its after-load step.
void CheckAndAwakeLoadedObject(Object& object, int32_t awakeMode);

// Runs the object's after-load step; the persistent manager's integration hands it on as a callback,
// whose second argument it ignores.
void ForwardAfterLoad(Object& object, void* ignored, int32_t awakeMode);

} // namespace Orvex
