#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Orvex {

namespace {

SceneBroadcaster g_SceneBroadcaster;
SceneBroadcaster* g_Broadcaster = &g_SceneBroadcaster;

// A gap (a null node) stands where no game object was when the broadcast began.
using Receiver = ActiveGameObjectLists::RosterEntry;

bool IsGameObject(const Receiver& receiver) {
    return receiver.node != nullptr;
}

constexpr int kDigitBits = 11;
constexpr uint32_t kDigitCount = 1u << kDigitBits;
constexpr int kIDShift = 32;
// The digits of the 32 bits of ID above the position: 11, 11 and 10 bits.
constexpr int kDigitPasses = 3;

uint32_t DigitOf(uint64_t key, int pass) {
    return static_cast<uint32_t>(key >> (kIDShift + pass * kDigitBits)) & (kDigitCount - 1);
}

// Least significant digit first over the ID half of the keys; the IDs of live objects are unique,
// so the order is the ascending ID order a comparison sort would give, for a few passes over the
// keys instead of ten rounds for a thousand. A digit that all keys share (the high ones, for IDs
// close together) is not scattered. Answers the array that holds the result.
uint64_t* SortKeysByID(uint64_t* keys, uint64_t* scratch, size_t count) {
    DynamicArray<uint32_t> counts(kMemTempAlloc);
    if (!counts.resize_uninitialized(size_t{kDigitCount} * kDigitPasses))
        return nullptr;
    std::fill(counts.begin(), counts.end(), 0u);
    for (size_t i = 0; i < count; ++i)
        for (int pass = 0; pass < kDigitPasses; ++pass)
            ++counts[size_t{kDigitCount} * pass + DigitOf(keys[i], pass)];
    for (int pass = 0; pass < kDigitPasses; ++pass) {
        uint32_t* offsets = counts.begin() + size_t{kDigitCount} * pass;
        if (offsets[DigitOf(keys[0], pass)] == count)
            continue;
        uint32_t next = 0;
        for (uint32_t digit = 0; digit < kDigitCount; ++digit)
            next += std::exchange(offsets[digit], next);
        for (size_t i = 0; i < count; ++i)
            scratch[offsets[DigitOf(keys[i], pass)]++] = keys[i];
        std::swap(keys, scratch);
    }
    return keys;
}

// Sorts keys of eight bytes, the instance ID above the roster position, rather than the entries
// themselves, then gathers the entries in that order.
void SortGameObjectsByInstanceID(const Receiver* first, const Receiver* last, DynamicArray<Receiver>& sorted) {
    DynamicArray<uint64_t> keys(kMemTempAlloc);
    DynamicArray<uint64_t> scratch(kMemTempAlloc);
    if (!keys.reserve(static_cast<size_t>(last - first)))
        return;
    for (const Receiver* entry = first; entry != last; ++entry) {
        if (!IsGameObject(*entry))
            continue;
        // Biased, so that the unsigned order of the keys is the signed order of the IDs.
        const uint64_t biasedID = static_cast<uint32_t>(entry->instanceID) ^ 0x80000000u;
        keys.push_back(biasedID << 32 | static_cast<uint64_t>(entry - first));
    }
    if (keys.empty() || !scratch.resize_uninitialized(keys.size()))
        return;
    const uint64_t* order = SortKeysByID(keys.begin(), scratch.begin(), keys.size());
    if (order == nullptr || !sorted.resize_uninitialized(keys.size()))
        return;
    for (size_t i = 0; i < keys.size(); ++i)
        sorted[i] = first[order[i] & 0xffffffffu];
}

// The roster holds exactly the game objects active in the hierarchy, so it stands in for a search
// of every live object, and it is read in address order. It keeps (re)activation order, mostly by
// ascending instance ID (objects activated in the order they were loaded) or descending (objects
// made at run time take descending IDs): then it is copied whole, gaps and all, and the answer is
// the direction to read the copy in. Otherwise its game objects are sorted. Ordered by instance
// ID, as an ordered set would give them. `sorted` tells which happened.
ptrdiff_t CollectActiveGameObjects(DynamicArray<Receiver>& receivers, bool& sorted) {
    sorted = false;
    const ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr)
        return 1;
    if (lists->IsRosterAscending() || lists->IsRosterDescending()) {
        if (receivers.resize_uninitialized(static_cast<size_t>(lists->RosterEnd() - lists->RosterBegin())))
            std::copy(lists->RosterBegin(), lists->RosterEnd(), receivers.begin());
        return lists->IsRosterAscending() ? 1 : -1;
    }
    SortGameObjectsByInstanceID(lists->RosterBegin(), lists->RosterEnd(), receivers);
    sorted = true;
    return 1;
}

// A receiver may destroy others: once any object has left the map since the collection, each
// game object is looked up again by its instance ID; until then the collected pointers hold.
GameObject* FindReceiver(const Receiver& receiver, uint64_t removalsAtCollection) {
    if (GetObjectRemovalCount() == removalsAtCollection)
        return receiver.owner;
    Object* object = FindObjectInIDMapLocked(receiver.instanceID);
    if (object == nullptr || object->GetClassID() != GameObject::kClassID)
        return nullptr;
    return static_cast<GameObject*>(object);
}

// Every line of the game object, since a message reads its component list and active state: the
// receivers' addresses are known ahead, unlike in a walk of the list. A prefetch never faults, so
// an object destroyed in the meantime, or the null of a gap, does no harm. Only a sorted roster
// needs it: one kept in activation order runs mostly in address order, which the hardware
// prefetcher follows by itself, and there the prefetches cost more than they save.
void PrefetchReceiver(const GameObject* gameObject) {
    constexpr size_t kCacheLineSize = 64;
    const char* bytes = reinterpret_cast<const char*>(gameObject);
    for (size_t offset = 0; offset < sizeof(GameObject); offset += kCacheLineSize)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(GameObject) - 1);
}

} // namespace

void SceneBroadcaster::SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) {
    DynamicArray<Receiver> receivers(kMemTempAlloc);
    const uint64_t removals = GetObjectRemovalCount();
    bool sorted = false;
    const ptrdiff_t step = CollectActiveGameObjects(receivers, sorted);
    if (receivers.empty())
        return;
    constexpr ptrdiff_t kPrefetchDistance = 8;
    const Receiver* receiver = step > 0 ? receivers.begin() : receivers.end() - 1;
    for (ptrdiff_t left = static_cast<ptrdiff_t>(receivers.size()); left > 0; --left, receiver += step) {
        if (sorted && left > kPrefetchDistance)
            PrefetchReceiver(receiver[step * kPrefetchDistance].owner);
        if (!IsGameObject(*receiver))
            continue;
        GameObject* gameObject = FindReceiver(*receiver, removals);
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
