// Runtime/NavMesh/Core/TileLinkStore.h
#pragma once
#include "Runtime/NavMesh/Core/TileData.h"

namespace Orvex {

// A runtime off-mesh link: the positions given, where they snapped onto the mesh, and the link's
// own chain of links in its start slot's link pool.
struct DynamicOffMeshLink {
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t reserved;
    uint8_t bothWays;
    uint8_t side;
    uint32_t userId;
    int32_t firstLink;
    float snappedStart[3];
    float snappedEnd[3];
    uint16_t reserved2;
    uint32_t areaBit;
    uint8_t area;
    int32_t next;
};

// A pool of records threaded through their `next` fields; it only grows, so indices stay valid.
template <typename Item>
struct GrowablePool {
    int32_t freeHead = -1;
    int32_t capacity = 0;
    Item* items = nullptr;

    // The index of a free item, or -1 when the pool cannot grow.
    int32_t acquire();
    void release(int32_t index);
    bool grow(int32_t newCapacity);
    // Every item free again, in index order.
    void rethread();
    void destroy();
};

using LinkPool = GrowablePool<TileLink>;
using DynamicLinkPool = GrowablePool<DynamicOffMeshLink>;

// The runtime links kept beside one tile slot, so that tile blocks stay read-only to them.
struct TileLinkStore {
    int32_t polyCount = 0;
    int32_t* firstRuntimeLink = nullptr;
    LinkPool links;
    DynamicLinkPool dynamicLinks;
    int32_t usedHead = -1;

    // For a newly inserted tile of `polyCount` polygons: every earlier runtime link is gone.
    bool prepare(int32_t tilePolyCount);
    // Polygon count 0 and no chains; the pools stay for reuse.
    void empty();
    // Every pool entry free and every chain empty.
    void reset();
    void release();
};

} // namespace Orvex
