#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <algorithm>
#include <bit>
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

constexpr int kMinDigitBits = 4;
constexpr int kMaxDigitBits = 11;
constexpr int kIDShift = 32;
// Game objects whose places span fewer than four for each of them are placed by a table rather
// than sorted.
constexpr uint32_t kDenseSpanPerGameObject = 4;
constexpr uint32_t kNoEntry = UINT32_MAX;

// Biased, so that the unsigned order is the signed order of the IDs.
uint32_t BiasedID(const Receiver& receiver) {
    return static_cast<uint32_t>(receiver.instanceID) ^ 0x80000000u;
}

// Where the roster's game objects' IDs lie. A game object's place is its ID less the least,
// without the low bits that all the IDs share: IDs are handed out in steps, and objects made with
// their components take every second or fourth one.
struct IDRange {
    uint32_t least = UINT32_MAX;
    uint32_t greatest = 0;
    int step = 0;
    size_t count = 0;

    IDRange(const Receiver* first, const Receiver* last) {
        uint32_t reference = 0;
        uint32_t differing = 0;
        for (const Receiver* entry = first; entry != last; ++entry) {
            if (!IsGameObject(*entry))
                continue;
            const uint32_t id = BiasedID(*entry);
            reference = count++ == 0 ? id : reference;
            least = std::min(least, id);
            greatest = std::max(greatest, id);
            differing |= id ^ reference;
        }
        step = differing == 0 ? 0 : std::countr_zero(differing);
    }
    uint32_t PlaceOf(const Receiver& receiver) const { return (BiasedID(receiver) - least) >> step; }
    uint32_t Span() const { return count == 0 ? 0 : (greatest - least) >> step; }
    bool IsDense() const { return Span() / kDenseSpanPerGameObject < count; }
};

// How the places are cut into digits. Every pass scans its counters as well as the keys, so a
// digit has no more counters than there are keys (within 16 to 2,048), and the passes are as few as
// the significant bits of the places allow.
struct DigitLayout {
    int bits = 0;
    int passes = 0;

    explicit DigitLayout(const IDRange& range) {
        const int significant = static_cast<int>(std::bit_width(range.Span()));
        const int widest = std::clamp(static_cast<int>(std::bit_width(range.count)) - 1, kMinDigitBits, kMaxDigitBits);
        passes = (significant + widest - 1) / widest;
        bits = passes == 0 ? 0 : (significant + passes - 1) / passes;
    }
    size_t DigitCount() const { return size_t{1} << bits; }
};

// Least significant digit first over the place half of the keys; places are unique, so the order is
// the ascending ID order a comparison sort would give, for a few passes over the keys instead of
// ten rounds for a thousand. A digit that all keys share is not scattered. Answers the array that
// holds the result.
uint64_t* SortKeysByPlace(uint64_t* keys, uint64_t* scratch, size_t count, const DigitLayout& layout) {
    const size_t digits = layout.DigitCount();
    const uint64_t mask = digits - 1;
    DynamicArray<uint32_t> offsets(kMemTempAlloc);
    if (!offsets.resize_uninitialized(digits))
        return nullptr;
    for (int pass = 0; pass < layout.passes; ++pass) {
        const int shift = kIDShift + pass * layout.bits;
        std::fill(offsets.begin(), offsets.end(), 0u);
        for (size_t i = 0; i < count; ++i)
            ++offsets[(keys[i] >> shift) & mask];
        if (offsets[(keys[0] >> shift) & mask] == count)
            continue;
        uint32_t next = 0;
        for (uint32_t& offset : offsets)
            next += std::exchange(offset, next);
        for (size_t i = 0; i < count; ++i)
            scratch[offsets[(keys[i] >> shift) & mask]++] = keys[i];
        std::swap(keys, scratch);
    }
    return keys;
}

// Sorts keys of eight bytes, the place above the roster position, rather than the entries.
bool SortPositionsByPlace(const Receiver* first, const Receiver* last, const IDRange& range,
                          DynamicArray<uint32_t>& positions) {
    DynamicArray<uint64_t> keys(kMemTempAlloc);
    DynamicArray<uint64_t> scratch(kMemTempAlloc);
    if (!keys.reserve(range.count) || !scratch.resize_uninitialized(range.count))
        return false;
    for (const Receiver* entry = first; entry != last; ++entry)
        if (IsGameObject(*entry))
            keys.push_back(uint64_t{range.PlaceOf(*entry)} << kIDShift | static_cast<uint64_t>(entry - first));
    const uint64_t* order = SortKeysByPlace(keys.begin(), scratch.begin(), keys.size(), DigitLayout(range));
    if (order == nullptr || !positions.resize_uninitialized(keys.size()))
        return false;
    for (size_t i = 0; i < keys.size(); ++i)
        positions[i] = static_cast<uint32_t>(order[i]);
    return true;
}

// Places close together need no sort: each roster position goes straight into a table at its
// place, gaps and all.
bool PlacePositions(const Receiver* first, const Receiver* last, const IDRange& range,
                    DynamicArray<uint32_t>& positions) {
    if (!positions.resize_uninitialized(size_t{range.Span()} + 1))
        return false;
    std::fill(positions.begin(), positions.end(), kNoEntry);
    for (const Receiver* entry = first; entry != last; ++entry)
        if (IsGameObject(*entry))
            positions[range.PlaceOf(*entry)] = static_cast<uint32_t>(entry - first);
    return true;
}

// Gathers the game objects in ascending ID order, closing up the gaps of a table without a branch
// on them; answers whether that order jumps about memory. Game objects made together lie in memory
// in their ID order, or its reverse, and are then read as a stream, which the hardware prefetcher
// follows by itself.
bool SortGameObjectsByInstanceID(const Receiver* first, const Receiver* last, DynamicArray<Receiver>& sorted) {
    const IDRange range(first, last);
    DynamicArray<uint32_t> positions(kMemTempAlloc);
    if (range.count == 0 ||
        !(range.IsDense() ? PlacePositions(first, last, range, positions)
                          : SortPositionsByPlace(first, last, range, positions)) ||
        !sorted.resize_uninitialized(positions.size()))
        return false;
    size_t placed = 0;
    size_t forwards = 0;
    // The first place is the least ID's, never a gap.
    const GameObject* previous = first[positions[0]].owner;
    for (const uint32_t position : positions) {
        const bool gap = position == kNoEntry;
        const Receiver& entry = first[gap ? 0 : position];
        sorted[placed] = entry;
        placed += gap ? 0 : 1;
        forwards += !gap && entry.owner > previous ? 1 : 0;
        previous = gap ? previous : entry.owner;
    }
    sorted.resize_uninitialized(placed);
    const size_t steps = placed - 1;
    return std::max(forwards, steps - forwards) * 4 < steps * 3;
}

// The roster holds exactly the game objects active in the hierarchy, so it stands in for a search
// of every live object, and it is read in address order. It keeps (re)activation order, mostly by
// ascending instance ID (objects activated in the order they were loaded) or descending (objects
// made at run time take descending IDs): then it is copied whole, gaps and all, and the answer is
// the direction to read the copy in. Otherwise its game objects are sorted. Ordered by instance
// ID, as an ordered set would give them. `scattered` tells whether that order jumps about memory.
ptrdiff_t CollectActiveGameObjects(DynamicArray<Receiver>& receivers, bool& scattered) {
    scattered = false;
    const ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr)
        return 1;
    if (lists->IsRosterAscending() || lists->IsRosterDescending()) {
        if (receivers.resize_uninitialized(static_cast<size_t>(lists->RosterEnd() - lists->RosterBegin())))
            std::copy(lists->RosterBegin(), lists->RosterEnd(), receivers.begin());
        return lists->IsRosterAscending() ? 1 : -1;
    }
    scattered = SortGameObjectsByInstanceID(lists->RosterBegin(), lists->RosterEnd(), receivers);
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
// an object destroyed in the meantime, or the null of a gap, does no harm. Only scattered receivers
// need it: read in address order, the prefetches cost more than they save.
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
    bool scattered = false;
    const ptrdiff_t step = CollectActiveGameObjects(receivers, scattered);
    if (receivers.empty())
        return;
    constexpr ptrdiff_t kPrefetchDistance = 8;
    const Receiver* receiver = step > 0 ? receivers.begin() : receivers.end() - 1;
    for (ptrdiff_t left = static_cast<ptrdiff_t>(receivers.size()); left > 0; --left, receiver += step) {
        if (scattered && left > kPrefetchDistance)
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
