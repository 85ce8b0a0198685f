// Runtime/NavMesh/Core/TileLinkStore.cpp
#include "Runtime/NavMesh/Core/TileLinkStore.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"

namespace Orvex {

namespace {

// Tile links end their chains with the 32-bit none, runtime records with -1: both read as -1.
inline void setNext(TileLink& item, int32_t next) { item.next = uint32_t(next); }
inline void setNext(DynamicOffMeshLink& item, int32_t next) { item.next = next; }
inline int32_t nextOf(const TileLink& item) { return int32_t(item.next); }
inline int32_t nextOf(const DynamicOffMeshLink& item) { return item.next; }

} // namespace

template <typename Item>
bool GrowablePool<Item>::grow(int32_t newCapacity) {
    if (capacity >= newCapacity)
        return true;
    auto* grown = static_cast<Item*>(navRealloc(items, size_t(newCapacity) * sizeof(Item)));
    if (grown == nullptr)
        return false;
    items = grown;
    for (int32_t i = capacity; i < newCapacity; ++i) {
        items[i] = Item{};
        setNext(items[i], i + 1 < newCapacity ? i + 1 : -1);
    }
    // The old free list is replaced, not joined on, so a pool should grow only once that list is
    // empty, as acquire does.
    freeHead = capacity;
    capacity = newCapacity;
    return true;
}

template <typename Item>
int32_t GrowablePool<Item>::acquire() {
    // Capacity goes 4, 8, 16 and so on. If growing fails the list stays empty and -1 is returned.
    if (freeHead == -1)
        grow(capacity == 0 ? 4 : capacity * 2);
    if (freeHead == -1)
        return -1;
    const int32_t index = freeHead;
    freeHead = nextOf(items[index]);
    // 0 is itself a valid index, so the caller must set next before the item ends a chain.
    setNext(items[index], 0);
    return index;
}

template <typename Item>
void GrowablePool<Item>::release(int32_t index) {
    setNext(items[index], freeHead);
    freeHead = index;
}

template <typename Item>
void GrowablePool<Item>::rethread() {
    for (int32_t i = 0; i < capacity; ++i)
        setNext(items[i], i + 1 < capacity ? i + 1 : -1);
    freeHead = capacity > 0 ? 0 : -1;
}

template <typename Item>
void GrowablePool<Item>::destroy() {
    navFree(items);
    items = nullptr;
    capacity = 0;
    freeHead = -1;
}

// The member bodies are visible only here, so a pool of another item type needs its own line.
template struct GrowablePool<TileLink>;
template struct GrowablePool<DynamicOffMeshLink>;

// If the array cannot be allocated, polyCount stays 0, which matches the null array. It is set
// only after the array is filled.
bool TileLinkStore::prepare(int32_t tilePolyCount) {
    navFree(firstRuntimeLink);
    firstRuntimeLink = nullptr;
    polyCount = 0;
    if (tilePolyCount > 0) {
        firstRuntimeLink = static_cast<int32_t*>(navAlloc(size_t(tilePolyCount) * sizeof(int32_t)));
        if (firstRuntimeLink == nullptr)
            return false;
        for (int32_t i = 0; i < tilePolyCount; ++i)
            firstRuntimeLink[i] = -1;
    }
    polyCount = tilePolyCount;
    // Makes all items free at once; what they held is left in place.
    links.rethread();
    dynamicLinks.rethread();
    usedHead = -1;
    return true;
}

// The pools are not rethreaded here; prepare does that before the slot's next tile.
void TileLinkStore::empty() {
    navFree(firstRuntimeLink);
    firstRuntimeLink = nullptr;
    polyCount = 0;
    usedHead = -1;
}

// Keeps the array and the polygon count, for a tile that stays in its slot.
void TileLinkStore::reset() {
    links.rethread();
    dynamicLinks.rethread();
    usedHead = -1;
    for (int32_t i = 0; i < polyCount; ++i)
        firstRuntimeLink[i] = -1;
}

void TileLinkStore::release() {
    empty();
    links.destroy();
    dynamicLinks.destroy();
}

} // namespace Orvex
