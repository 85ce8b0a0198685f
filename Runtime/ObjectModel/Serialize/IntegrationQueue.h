// Runtime/ObjectModel/Serialize/IntegrationQueue.h
#pragma once
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/ObjectModel/Serialize/PoolNodeAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace Orvex {

class AwakeFromLoadQueue;
class Object;

// The after-load step's mode for objects the main thread integrates from a loading thread.
inline constexpr int32_t kIntegratedAwakeMode = 3;

// An object read but not yet finished on the main thread. The object is not owned; it stays null
// until the read produced it, and when the read failed.
struct IntegrationEntry {
    int32_t instanceID = 0;
    Object* object = nullptr;
    bool threadAwakeCompleted = false;
    IntegrationEntry* previous = nullptr;
    IntegrationEntry* next = nullptr;
};

// Objects read outside the loaded-object map, in the order their reads started, until the main
// thread enters them into the map and runs their after-load step; and the IDs read one at a time
// since the last batch load. Every operation takes the queue's lock, which is never held across
// the read of object data; the lock comes after the persistent manager's and before the map's.
// An entry whose read is not complete belongs to its reading thread: nothing here frees it.
class IntegrationQueue {
public:
    IntegrationQueue();
    ~IntegrationQueue();
    IntegrationQueue(const IntegrationQueue&) = delete;
    IntegrationQueue& operator=(const IntegrationQueue&) = delete;

    // Appends an entry and makes it the ID's entry, replacing an older one in the index.
    IntegrationEntry* Add(int32_t instanceID);
    // Stores the object before its bytes are read, so that a reference back to it met during the
    // read finds it rather than reading it again; the entry stays incomplete.
    void SetProduced(IntegrationEntry& entry, Object* object);
    // Stores the read's result and marks the read and its threaded step done.
    void Complete(IntegrationEntry& entry, Object* object);
    // The object of the ID's entry, finished or not; null when none is queued.
    Object* Find(int32_t instanceID);
    // Removes a complete entry and finishes its object; null (reported) for an incomplete one,
    // which stays queued, null for an ID not queued and null when the map refused the object.
    Object* Take(int32_t instanceID);
    // Queued, or read on its own since the last batch load.
    bool IsBeingLoaded(int32_t instanceID);
    bool IsEmpty();
    // Sets to 0 every ID that has an entry.
    void ZeroQueuedIDs(int32_t* instanceIDs, size_t count);

    void AddOnDemandLoaded(int32_t instanceID);
    bool IsOnDemandLoaded(int32_t instanceID);
    void ClearOnDemandLoaded();

    // Only while allowed does the main thread integrate entry by entry.
    void SetIntegrationAllowed(bool allowed) { m_IntegrationAllowed.store(allowed); }
    bool IsIntegrationAllowed() const { return m_IntegrationAllowed.load(); }
    // Main thread: finishes complete entries from the front until the queue is empty, the first
    // entry is incomplete (reported) or more than the budget has passed since the call began. At
    // least one complete entry is finished. Never waits for the lock: a busy lock ends the call.
    void IntegrateInOrder(double budgetSeconds);
    // Moves the objects of every complete entry into the queue, in queue order, and removes those
    // entries; entries without object are dropped. The objects are not entered in the map.
    void Extract(AwakeFromLoadQueue& queue);

private:
    using Index = std::map<int32_t, IntegrationEntry*, std::less<int32_t>,
                           PoolNodeAllocator<std::pair<const int32_t, IntegrationEntry*>>>;

    // The lock is held. Drops the entry from the index (when it is the ID's entry) and the list,
    // and frees it.
    void Remove(IntegrationEntry& entry);
    void Unlink(IntegrationEntry& entry);
    // Entered with the lock held, which it releases before the object's after-read step. Null for
    // an object the map refused, which is destroyed.
    Object* FinishEntry(Object* object);

    Mutex m_Lock;
    BlockPool m_EntryPool;
    BlockPool m_IndexPool;
    IntegrationEntry* m_First = nullptr;
    IntegrationEntry* m_Last = nullptr;
    Index m_Index;
    std::set<int32_t> m_OnDemandLoadedIDs;
    // Read without the lock by the main thread before it tries the lock.
    std::atomic<bool> m_IntegrationAllowed{false};
};

} // namespace Orvex
