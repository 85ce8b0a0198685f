/*
 * Hands objects from the threads that read them to the main thread. A reader calls Add, then
 * SetProduced, then Complete; the entry leaves through Take, IntegrateInOrder or Extract. A doubly
 * linked list keeps the order of arrival and a map finds an entry by ID, both built from pooled
 * blocks and guarded by one lock. Take and IntegrateInOrder end in FinishEntry, which registers
 * and wakes the object, while Extract passes objects on unregistered.
 */
#include "Runtime/ObjectModel/Serialize/IntegrationQueue.h"

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"

#include <algorithm>
#include <new>
#include <vector>

namespace Orvex {

namespace {

constexpr size_t kPoolBubbleSize = 16384;

} // namespace

// The index draws its nodes from m_IndexPool, so the pool must stay declared before m_Index: it is
// then built first and destroyed last.
IntegrationQueue::IntegrationQueue()
    : m_EntryPool(false, "Remapper pool", sizeof(IntegrationEntry), kPoolBubbleSize, kMemPoolAlloc),
      m_IndexPool(false, "RemapperMap pool", kMapNodeBlockSize<Index::value_type>, kPoolBubbleSize,
                  kMemPoolAlloc),
      m_Index(Index::allocator_type(m_IndexPool)) {}

IntegrationQueue::~IntegrationQueue() {
    m_Index.clear();
    while (m_First != nullptr)
        Unlink(*m_First);
}

IntegrationEntry* IntegrationQueue::Add(int32_t instanceID) {
    MutexLock lock(m_Lock);
    void* memory = m_EntryPool.Allocate();
    if (memory == nullptr)
        throw std::bad_alloc();
    IntegrationEntry* entry = new (memory) IntegrationEntry();
    entry->instanceID = instanceID;
    entry->previous = m_Last;
    if (m_Last != nullptr)
        m_Last->next = entry;
    else
        m_First = entry;
    m_Last = entry;
    // An older entry with the same ID stays in the list and is still integrated in its turn;
    // lookups by ID now reach the new one.
    m_Index[instanceID] = entry;
    return entry;
}

void IntegrationQueue::SetProduced(IntegrationEntry& entry, Object* object) {
    MutexLock lock(m_Lock);
    entry.object = object;
}

// Object and flag change under one lock, so the main thread sees both or neither. A failed read
// must complete too, with null, or its entry would stall IntegrateInOrder at the front.
void IntegrationQueue::Complete(IntegrationEntry& entry, Object* object) {
    MutexLock lock(m_Lock);
    entry.object = object;
    entry.threadAwakeCompleted = true;
}

Object* IntegrationQueue::Find(int32_t instanceID) {
    MutexLock lock(m_Lock);
    const auto found = m_Index.find(instanceID);
    return found != m_Index.end() ? found->second->object : nullptr;
}

Object* IntegrationQueue::Take(int32_t instanceID) {
    // Locked by hand because FinishEntry releases the lock; each earlier return has to unlock for
    // itself.
    m_Lock.Lock();
    const auto found = m_Index.find(instanceID);
    if (found == m_Index.end()) {
        m_Lock.Unlock();
        return nullptr;
    }
    IntegrationEntry* entry = found->second;
    if (!entry->threadAwakeCompleted) {
        ReportError(
            0, "Internal thread activation error. Activating object that has not been fully thread loaded.");
        m_Lock.Unlock();
        return nullptr;
    }
    Object* object = entry->object;
    Remove(*entry);
    return FinishEntry(object);
}

bool IntegrationQueue::IsBeingLoaded(int32_t instanceID) {
    MutexLock lock(m_Lock);
    return m_Index.count(instanceID) != 0 || m_OnDemandLoadedIDs.count(instanceID) != 0;
}

bool IntegrationQueue::IsEmpty() {
    MutexLock lock(m_Lock);
    return m_First == nullptr;
}

void IntegrationQueue::ZeroQueuedIDs(int32_t* instanceIDs, size_t count) {
    MutexLock lock(m_Lock);
    // A sorted copy of the queued IDs lets each input be found by binary search. With 7 and 3
    // queued, the input 3, 5, 7 becomes 0, 5, 0.
    std::vector<int32_t> queued;
    for (const IntegrationEntry* entry = m_First; entry != nullptr; entry = entry->next)
        queued.push_back(entry->instanceID);
    std::sort(queued.begin(), queued.end());
    for (size_t i = 0; i < count; ++i) {
        if (std::binary_search(queued.begin(), queued.end(), instanceIDs[i]))
            instanceIDs[i] = 0;
    }
}

void IntegrationQueue::AddOnDemandLoaded(int32_t instanceID) {
    MutexLock lock(m_Lock);
    m_OnDemandLoadedIDs.insert(instanceID);
}

bool IntegrationQueue::IsOnDemandLoaded(int32_t instanceID) {
    MutexLock lock(m_Lock);
    return m_OnDemandLoadedIDs.count(instanceID) != 0;
}

void IntegrationQueue::ClearOnDemandLoaded() {
    MutexLock lock(m_Lock);
    m_OnDemandLoadedIDs.clear();
}

void IntegrationQueue::IntegrateInOrder(double budgetSeconds) {
    if (!IsIntegrationAllowed() || !m_Lock.TryLock())
        return;
    if (m_First == nullptr || !IsIntegrationAllowed()) {
        m_Lock.Unlock();
        return;
    }
    const double start = GetMonotonicTimeSeconds();
    // Each turn starts with the lock held and the list not empty. Time is checked after an object
    // is finished: with a budget of 2 ms and objects taking 1.5 ms, the second ends the call at 3
    // ms and a third stays queued.
    for (;;) {
        IntegrationEntry& first = *m_First;
        if (!first.threadAwakeCompleted) {
            ReportError(0, "Stalling Integration because ThreadAwake for object is not completed");
            m_Lock.Unlock();
            return;
        }
        // The entry's node goes back to its pool before the object is finished.
        Object* object = first.object;
        Remove(first);
        FinishEntry(object);
        // The object woke without the lock, so the flag and the list may have changed meanwhile
        // and both are tested again.
        if (!IsIntegrationAllowed() || !m_Lock.TryLock())
            return;
        if (m_First == nullptr || GetMonotonicTimeSeconds() - start > budgetSeconds) {
            m_Lock.Unlock();
            return;
        }
    }
}

void IntegrationQueue::Extract(AwakeFromLoadQueue& queue) {
    MutexLock lock(m_Lock);
    // Incomplete entries are counted as well, so this is an upper limit on what is added.
    size_t count = 0;
    for (const IntegrationEntry* entry = m_First; entry != nullptr; entry = entry->next)
        ++count;
    queue.Reserve(count);
    IntegrationEntry* entry = m_First;
    while (entry != nullptr) {
        // Read before Remove, which frees the entry.
        IntegrationEntry* next = entry->next;
        if (entry->threadAwakeCompleted) {
            if (entry->object != nullptr)
                queue.Add(*entry->object);
            Remove(*entry);
        }
        entry = next;
    }
}

void IntegrationQueue::Remove(IntegrationEntry& entry) {
    const auto indexed = m_Index.find(entry.instanceID);
    // If an ID was added twice, the index names the later entry; removing the earlier one must
    // leave that mapping in place.
    if (indexed != m_Index.end() && indexed->second == &entry)
        m_Index.erase(indexed);
    Unlink(entry);
}

void IntegrationQueue::Unlink(IntegrationEntry& entry) {
    if (entry.previous != nullptr)
        entry.previous->next = entry.next;
    else
        m_First = entry.next;
    if (entry.next != nullptr)
        entry.next->previous = entry.previous;
    else
        m_Last = entry.previous;
    entry.~IntegrationEntry();
    m_EntryPool.Deallocate(&entry);
}

Object* IntegrationQueue::FinishEntry(Object* object) {
    // A refused object never wakes: its ID names another object, which a wake by ID would reach.
    if (object != nullptr && !Object::RegisterInstanceID(object)) {
        Object::DeleteUnregistered(object);
        object = nullptr;
    }
    // Registration comes before the unlock, so whoever takes the lock next and no longer finds the
    // ID queued can rely on the object being in the map already, or refused. The wake runs after
    // it, leaving the queue free for other threads.
    m_Lock.Unlock();
    if (object != nullptr)
        CheckAndAwakeLoadedObject(*object, kIntegratedAwakeMode);
    return object;
}

} // namespace Orvex
