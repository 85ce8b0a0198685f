// Runtime/NavMesh/Core/dtNavMeshDynamicLinks.cpp
// Off-mesh links added while the game runs, kept in the link stores beside the tile slots, and the
// run-time state of the tiles' own off-mesh connections.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"

#include <cmath>

namespace Orvex {

namespace {

// Pushes a link on the front of a chain held as a pool index; -1 when the pool cannot grow.
int32_t pushRuntimeLink(LinkPool& pool, int32_t& chain, dtPolyHandle target, uint8_t edge, uint8_t side) {
    // Acquired before the reference below is taken, since growing may move the items. On failure
    // the chain is left as it was.
    const int32_t index = pool.acquire();
    if (index < 0)
        return -1;
    TileLink& link = pool.items[index];
    link.target = target;
    link.edge = edge;
    link.side = side;
    link.spanStart = link.spanEnd = 0;
    // A chain end of -1 is stored as 0xFFFFFFFF and turns negative again when read back as
    // int32_t, which is what the loops test for.
    link.next = uint32_t(chain);
    chain = index;
    return index;
}

// Takes out of a chain every link for which `drop` holds, back into the pool's free list.
template <typename Predicate>
void dropFromChain(LinkPool& pool, int32_t& chain, Predicate drop) {
    // Points at the index that leads to the current link, be it the chain head or the previous
    // link's next, so both are cut out by the same write. Dropping 9 from the chain 5, 9, 2 writes
    // 2 into the next of 5.
    int32_t* link = &chain;
    while (*link >= 0) {
        const int32_t index = *link;
        TileLink& current = pool.items[index];
        if (drop(current)) {
            *link = int32_t(current.next);
            pool.release(index);
        } else {
            link = reinterpret_cast<int32_t*>(&current.next);
        }
    }
}

bool snapsWithin(const float* snapped, const float* given, float radius, float climb) {
    return navDistSqrXZ(snapped, given) <= radius * radius && std::fabs(snapped[1] - given[1]) <= climb;
}

} // namespace

// Runtime links use the polygon numbers above the tile's own: with a polyCount of 200, number 203
// is record 3 of the slot's store. A tile polygon, an empty slot or a number beyond the pool gives
// 0 and leaves slot and linkIndex unwritten.
int32_t dtNavMesh::splitDynamicHandle(dtPolyHandle handle, int32_t& slot, int32_t& linkIndex) const {
    const uint32_t index = tileIndexOf(handle);
    if (handle == 0 || index >= uint32_t(m_SlotCount))
        return 0;
    const TileLinkStore& store = m_Stores[index];
    const uint32_t polyIndex = polyIndexOf(handle);
    if (m_Tiles[index].header == nullptr || polyIndex < uint32_t(store.polyCount))
        return 0;
    const uint32_t link = polyIndex - uint32_t(store.polyCount);
    if (link >= uint32_t(store.dynamicLinks.capacity))
        return 0;
    slot = int32_t(index);
    linkIndex = int32_t(link);
    return 1;
}

// The pointer leads into the pool, so it must not be kept across an addDynamicLink, which may make
// the pool grow.
const DynamicOffMeshLink* dtNavMesh::dynamicLinkFor(dtPolyHandle handle) const {
    int32_t slot, link;
    if (!splitDynamicHandle(handle, slot, link))
        return nullptr;
    return &m_Stores[slot].dynamicLinks.items[link];
}

// Finds the tile under start, and a neighbour if end lies outside it, snaps both ends to polygons
// and joins them through a record in the start tile's store. Nothing has been changed before the
// record is acquired, so the exits up to there just return 0.
dtPolyHandle dtNavMesh::addDynamicLink(const float* start, const float* end, uint32_t userId, int32_t bothWays,
                                       uint8_t area) {
    if (m_LoadedTileCount == 0)
        return 0;
    int32_t x, y;
    tileCoordOf(start, x, y);
    const dtMeshTile* startTile = findTile(x, y, 0);
    if (startTile == nullptr)
        return 0;
    const TileHeader& header = *startTile->header;
    const uint8_t side = boundsExitSide(end, header.boundsMin, header.boundsMax);
    const dtMeshTile* endTile = startTile;
    // 0xFF stands for an end within the start tile's bounds. Otherwise the end needs a layer 0
    // tile directly beside the start tile.
    if (side != 0xFF) {
        dtMeshTile* beside[32];
        const int32_t count = collectTilesBeside(x, y, side, beside, 32);
        endTile = nullptr;
        for (int32_t i = 0; i < count && endTile == nullptr; ++i)
            if (beside[i]->header->layer == 0)
                endTile = beside[i];
        if (endTile == nullptr)
            return 0;
    }
    const float extents[3] = {header.agentRadius, header.climbHeight, header.agentRadius};
    float snappedStart[3] = {}, snappedEnd[3] = {};
    const dtPolyHandle startPoly = findNearestPolyInTile(startTile, start, extents, snappedStart);
    const dtPolyHandle endPoly = findNearestPolyInTile(endTile, end, extents, snappedEnd);
    if (startPoly == 0 || endPoly == 0 || !snapsWithin(snappedStart, start, header.agentRadius, header.climbHeight) ||
        !snapsWithin(snappedEnd, end, header.agentRadius, header.climbHeight))
        return 0;

    const int32_t slot = int32_t(startTile - m_Tiles);
    const int32_t endSlot = int32_t(endTile - m_Tiles);
    TileLinkStore& store = m_Stores[slot];
    TileLinkStore& endStore = m_Stores[endSlot];
    // The end tile's store matters only for a two-way link, the one kind that adds to the end
    // polygon's chain.
    if (store.firstRuntimeLink == nullptr || (bothWays == 1 && endStore.firstRuntimeLink == nullptr))
        return 0;
    const int32_t index = store.dynamicLinks.acquire();
    if (index < 0)
        return 0;
    const uint32_t polyIndex = uint32_t(store.polyCount) + uint32_t(index);
    // The number has to fit the handle's polygon bits: with 10 bits the highest is 1023. A width
    // of 32 is handled apart because shifting a 32-bit value by 32 is undefined.
    if (polyIndex > (m_PolyBits >= 32 ? 0xFFFFFFFFu : (1u << m_PolyBits) - 1u)) {
        store.dynamicLinks.release(index);
        return 0;
    }
    const dtPolyHandle handle = encodeHandle(startTile->salt, uint32_t(slot), polyIndex);
    DynamicOffMeshLink& link = store.dynamicLinks.items[index];
    link = DynamicOffMeshLink{};
    navCopy(link.start, start);
    navCopy(link.end, end);
    link.radius = header.agentRadius;
    link.costOverride = -1.0f;
    link.bothWays = bothWays == 1 ? 1 : 0;
    link.side = side;
    link.userId = userId;
    link.firstLink = -1;
    navCopy(link.snappedStart, snappedStart);
    navCopy(link.snappedEnd, snappedEnd);
    // Five bits keep the shift below 32: an area of 37 becomes 5, and areaBit is then 32.
    link.area = uint8_t(area & 0x1F);
    link.areaBit = 1u << link.area;

    // Each pool may move when it grows, so the link record is reached by index after every take.
    int32_t firstLink = -1;
    int32_t& startChain = store.firstRuntimeLink[polyIndexOf(startPoly)];
    // Edge 0 marks the start polygon and edge 1 the end, which dynamicLinkEndpoints reads to tell
    // the direction. The chain of && stops at the first pool that cannot grow. The link back
    // carries the side that faces the start tile, so dropRuntimeLinksBeside, run for the start
    // tile, finds it.
    const bool made = pushRuntimeLink(store.links, firstLink, startPoly, 0, 0xFF) >= 0 &&
                      pushRuntimeLink(store.links, firstLink, endPoly, 1, 0xFF) >= 0 &&
                      pushRuntimeLink(store.links, startChain, handle, 0, 0xFF) >= 0 &&
                      (link.bothWays == 0 ||
                       pushRuntimeLink(endStore.links, endStore.firstRuntimeLink[polyIndexOf(endPoly)], handle, 1,
                                       side == 0xFF ? uint8_t(0xFF) : uint8_t(oppositeSide(side))) >= 0);
    // The chain and the used list are filled in even after a failure, because removeDynamicLink
    // needs them to take back the links already made.
    store.dynamicLinks.items[index].firstLink = firstLink;
    store.dynamicLinks.items[index].next = store.usedHead;
    store.usedHead = index;
    if (!made) {
        removeDynamicLink(handle);
        return 0;
    }
    bumpChangeCounter();
    return handle;
}

// Removes every link to the target, so a polygon holding both ends of a two-way link loses both at
// once and a second call finds nothing.
void dtNavMesh::unlinkFromPoly(int32_t slot, dtPolyHandle poly, dtPolyHandle target) {
    TileLinkStore& store = m_Stores[slot];
    const uint32_t polyIndex = polyIndexOf(poly);
    if (polyIndex >= uint32_t(store.polyCount))
        return;
    dropFromChain(store.links, store.firstRuntimeLink[polyIndex],
                  [target](const TileLink& link) { return link.target == target; });
}

void dtNavMesh::removeDynamicLink(dtPolyHandle handle) {
    int32_t slot, index;
    // tileForHandle turns away a stale salt, which splitDynamicHandle does not compare.
    if (tileForHandle(handle) == nullptr || !splitDynamicHandle(handle, slot, index))
        return;
    TileLinkStore& store = m_Stores[slot];
    // Clears the links that point at this one while its own chain is still whole, as that chain is
    // the list of polygons to visit.
    for (int32_t link = store.dynamicLinks.items[index].firstLink; link >= 0;
         link = int32_t(store.links.items[link].next)) {
        const dtPolyHandle target = store.links.items[link].target;
        const dtMeshTile* targetTile = tileForHandle(target);
        if (targetTile != nullptr)
            unlinkFromPoly(int32_t(targetTile - m_Tiles), target, handle);
    }
    dropFromChain(store.links, store.dynamicLinks.items[index].firstLink, [](const TileLink&) { return true; });
    // The used list is singly linked, so it is searched from the head for the entry that leads to
    // this record. That must happen before the release, while the record's next still belongs to
    // the list.
    for (int32_t* used = &store.usedHead; *used >= 0; used = &store.dynamicLinks.items[*used].next) {
        if (*used == index) {
            *used = store.dynamicLinks.items[index].next;
            break;
        }
    }
    store.dynamicLinks.release(index);
    bumpChangeCounter();
}

// Links made within one tile carry side 0xFF and therefore stay when side is 0 to 7.
void dtNavMesh::dropRuntimeLinksOnSide(int32_t slot, int32_t side) {
    TileLinkStore& store = m_Stores[slot];
    for (int32_t i = 0; i < store.polyCount; ++i)
        dropFromChain(store.links, store.firstRuntimeLink[i],
                      [side](const TileLink& link) { return link.side == side; });
}

// Reads the tile's cell from its header, so it must run while the header is still set. A neighbour
// names the shared border from its own point of view, hence the opposite side.
void dtNavMesh::dropRuntimeLinksBeside(dtMeshTile* tile) {
    dtMeshTile* beside[32];
    for (int32_t side = 0; side < 8; ++side) {
        const int32_t count = collectTilesBeside(tile->header->x, tile->header->y, side, beside, 32);
        for (int32_t i = 0; i < count; ++i)
            dropRuntimeLinksOnSide(int32_t(beside[i] - m_Tiles), oppositeSide(side));
    }
    m_Stores[tile - m_Tiles].empty();
}

void dtNavMesh::resetRuntimeLinks() {
    for (int32_t i = 0; i < m_SlotCount; ++i)
        m_Stores[i].reset();
}

const TileLinkStore* dtNavMesh::storeFor(dtPolyHandle handle) const {
    const uint32_t index = tileIndexOf(handle);
    return m_Stores != nullptr && index < uint32_t(m_SlotCount) ? &m_Stores[index] : nullptr;
}

// Tile polygons and runtime links both head chains in the same link pool, so a walk can treat them
// alike. A null store gives -1, so the result of storeFor can be passed straight in.
int32_t dtNavMesh::firstRuntimeLink(const TileLinkStore* store, dtPolyHandle handle) const {
    if (store == nullptr)
        return -1;
    const uint32_t polyIndex = polyIndexOf(handle);
    if (polyIndex < uint32_t(store->polyCount))
        return store->firstRuntimeLink[polyIndex];
    const uint32_t link = polyIndex - uint32_t(store->polyCount);
    return link < uint32_t(store->dynamicLinks.capacity) ? store->dynamicLinks.items[link].firstLink : -1;
}

int32_t dtNavMesh::nextRuntimeLink(const TileLinkStore* store, int32_t link) const {
    return int32_t(store->links.items[link].next);
}

// The polygon the link is entered from decides the order: from the start polygon the points come
// as stored, from the end polygon swapped. If from is neither, the call fails and writes no point.
dtResult dtNavMesh::dynamicLinkEndpoints(dtPolyHandle from, const DynamicOffMeshLink& link, int32_t slot,
                                         float* start, float* end) const {
    const LinkPool& pool = m_Stores[slot].links;
    for (int32_t i = link.firstLink; i >= 0; i = int32_t(pool.items[i].next)) {
        if (pool.items[i].target != from)
            continue;
        if (pool.items[i].edge > 1)
            return kNavFailure;
        const bool forward = pool.items[i].edge == 0;
        navCopy(start, forward ? link.snappedStart : link.snappedEnd);
        navCopy(end, forward ? link.snappedEnd : link.snappedStart);
        return kNavSuccess;
    }
    return kNavFailure;
}

dtResult dtNavMesh::connectionEndpoints(dtPolyHandle from, dtPolyHandle connection, float* start, float* end) const {
    int32_t slot, index;
    if (splitDynamicHandle(connection, slot, index))
        return dynamicLinkEndpoints(from, m_Stores[slot].dynamicLinks.items[index], slot, start, end);
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navFailed(lookupPoly(connection, &tile, &poly)) || poly->type() != kPolyTypeOffMesh)
        return kNavFailure;
    // The link on edge 0 leads to the start polygon. Coming from there, the connection runs from
    // vertex 0 to vertex 1, otherwise from 1 to 0; without such a link it counts as forward.
    bool forward = true;
    for (uint32_t i = poly->firstLink; i != kNullLink; i = tile->links[i].next) {
        if (tile->links[i].edge == 0) {
            forward = tile->links[i].target == from;
            break;
        }
    }
    navCopy(start, &tile->verts[poly->verts[forward ? 0 : 1] * 3]);
    navCopy(end, &tile->verts[poly->verts[forward ? 1 : 0] * 3]);
    return kNavSuccess;
}

int32_t dtNavMesh::connectionForHandle(dtPolyHandle handle, const TileOffMeshConnection** connection,
                                       const TilePolygon** poly) const {
    const dtMeshTile* tile;
    const int32_t index = connectionIndexOf(handle);
    if (index < 0)
        return 0;
    // The result is not tested because connectionIndexOf has just looked up the same handle with
    // success.
    lookupPoly(handle, &tile, poly);
    *connection = &tile->offMeshCons[index];
    return 1;
}

// Off-mesh polygons are numbered from offMeshBase in the order of offMeshCons: with a base of 180,
// polygon 183 is connection 3.
int32_t dtNavMesh::connectionIndexOf(dtPolyHandle handle) const {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navFailed(lookupPoly(handle, &tile, &poly)) || poly->type() != kPolyTypeOffMesh)
        return -1;
    const int32_t index = int32_t(poly - tile->polys) - tile->header->offMeshBase;
    return index >= 0 && index < tile->header->offMeshConCount ? index : -1;
}

// The reverse of connectionIndexOf, under the tile's present salt. The index is used as given, so
// it must be below offMeshConCount.
dtPolyHandle dtNavMesh::connectionHandle(int32_t slot, int32_t index) const {
    if (slot < 0 || slot >= m_SlotCount || m_Tiles[slot].header == nullptr)
        return 0;
    const dtMeshTile& tile = m_Tiles[slot];
    return encodeHandle(tile.salt, uint32_t(slot), uint32_t(tile.header->offMeshBase + index));
}

dtResult dtNavMesh::setConnectionActive(dtPolyHandle handle, int32_t on) {
    const TileOffMeshConnection* connection;
    const TilePolygon* found;
    if (!connectionForHandle(handle, &connection, &found))
        return kNavFailure;
    // The tile block is the navmesh's to write.
    auto* poly = const_cast<TilePolygon*>(found);
    // Switching on sets the bit of the polygon's area, 8 for area 3; a value other than 1 switches
    // off.
    if (on == 1)
        poly->flags = 1u << poly->area();
    else if (poly->flags != 0)
        poly->flags = 0;
    bumpChangeCounter();
    return kNavSuccess;
}

dtResult dtNavMesh::setConnectionUserId(dtPolyHandle handle, uint32_t id) {
    const TileOffMeshConnection* connection;
    const TilePolygon* poly;
    if (!connectionForHandle(handle, &connection, &poly))
        return kNavFailure;
    // The change counter stays as it is, since an id alters neither links nor costs.
    const_cast<TileOffMeshConnection*>(connection)->userId = id;
    return kNavSuccess;
}

dtResult dtNavMesh::connectionUserId(dtPolyHandle handle, uint32_t& id) const {
    if (const DynamicOffMeshLink* link = dynamicLinkFor(handle)) {
        id = link->userId;
        return kNavSuccess;
    }
    const TileOffMeshConnection* connection;
    const TilePolygon* poly;
    if (!connectionForHandle(handle, &connection, &poly))
        return kNavFailure;
    id = connection->userId;
    return kNavSuccess;
}

dtResult dtNavMesh::setConnectionCostOverride(dtPolyHandle handle, float cost) {
    // A negative cost is stored as -1, the value a new runtime link starts with, while 0 is kept
    // as a cost.
    const float stored = cost < 0.0f ? -1.0f : cost;
    const TileOffMeshConnection* connection;
    const TilePolygon* poly;
    if (DynamicOffMeshLink* link = const_cast<DynamicOffMeshLink*>(dynamicLinkFor(handle)))
        link->costOverride = stored;
    else if (connectionForHandle(handle, &connection, &poly))
        const_cast<TileOffMeshConnection*>(connection)->costOverride = stored;
    else
        return kNavFailure;
    bumpChangeCounter();
    return kNavSuccess;
}

bool dtNavMesh::isRuntimeLinkedTo(dtPolyHandle poly, dtPolyHandle link) const {
    int32_t slot, index;
    // The chain is searched only for a step from a tile polygon to a runtime link; other pairs
    // count as linked.
    if (!splitDynamicHandle(link, slot, index) || splitDynamicHandle(poly, slot, index))
        return true;
    const TileLinkStore* store = storeFor(poly);
    for (int32_t i = firstRuntimeLink(store, poly); i >= 0; i = nextRuntimeLink(store, i))
        if (store->links.items[i].target == link)
            return true;
    return false;
}

} // namespace Orvex
