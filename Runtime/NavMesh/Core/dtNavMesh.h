// Runtime/NavMesh/Core/dtNavMesh.h
#pragma once
#include "Runtime/NavMesh/Core/TileLinkStore.h"
#include "Runtime/NavMesh/Core/dtMeshTile.h"

namespace Orvex {

class dtQueryCallback;

// The loaded tiles of one navigation mesh in a fixed table of slots: finds tiles by grid cell, names
// polygons by handle and keeps the adjacency graph (links inside tiles, across tile borders, to
// off-mesh connections and runtime links) that the queries walk. Not locked: nothing may change it
// while a query reads it.
class dtNavMesh {
public:
    dtNavMesh();
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    dtResult configure(const NavMeshInitParams& params, int32_t slotCount);
    // Reads a saved tile set of `size` bytes; each tile is copied into a block the navmesh owns.
    dtResult loadMeshSet(const uint8_t* blob, int32_t size);
    // Gives a slot its saved tile back (under the slot's next salt).
    dtResult restoreTileFromMeshSet(const uint8_t* blob, int32_t size, int32_t slotIndex);

    // The block is validated, then used in place and written to (its links); with kTileOwnsData
    // the navmesh frees it when the tile leaves.
    dtResult insertTile(uint8_t* data, int32_t size, uint32_t flags, dtTileHandle wanted, dtTileHandle* outHandle);
    dtResult evictTile(dtTileHandle handle, uint8_t** outData, int32_t* outSize);

    dtTileHandle tileHandleOf(const dtMeshTile* tile) const;
    dtMeshTile* tileAtIndex(int32_t i) { return &m_Tiles[i]; }
    const dtMeshTile* tileAtIndex(int32_t i) const { return &m_Tiles[i]; }
    int32_t slotCount() const { return m_SlotCount; }
    int32_t loadedTileCount() const { return m_LoadedTileCount; }
    const dtMeshTile* findTile(int32_t x, int32_t y, int32_t layer) const;
    int32_t collectTilesAt(int32_t x, int32_t y, dtMeshTile** tiles, int32_t capacity) const;
    int32_t collectTilesBeside(int32_t x, int32_t y, int32_t side, dtMeshTile** tiles, int32_t capacity) const;
    void tileCoordOf(const float* position, int32_t& x, int32_t& y) const;

    dtResult lookupPoly(dtPolyHandle handle, const dtMeshTile** tile, const TilePolygon** poly) const;
    void lookupPolyUnchecked(dtPolyHandle handle, const dtMeshTile** tile, const TilePolygon** poly) const;
    bool isLiveHandle(dtPolyHandle handle) const;
    // Null for handle 0, an index out of range or a stale salt; the slot may be empty.
    const dtMeshTile* tileForHandle(dtPolyHandle handle) const;

    dtPolyHandle encodeHandle(uint32_t salt, uint32_t tileIndex, uint32_t polyIndex) const;
    uint32_t saltOf(dtPolyHandle handle) const;
    uint32_t tileIndexOf(dtPolyHandle handle) const;
    uint32_t polyIndexOf(dtPolyHandle handle) const;
    dtPolyHandle polyHandleBase(const dtMeshTile* tile) const;
    int32_t saltBits() const { return m_SaltBits; }
    int32_t tileBits() const { return m_TileBits; }
    int32_t polyBits() const { return m_PolyBits; }
    int32_t lookupSize() const { return m_LookupSize; }
    uint32_t changeCounter() const { return m_ChangeCounter; }

    // Box queries over the tiles.
    dtResult visitPolysInBox(const float* centre, const float* halfExtents, dtQueryCallback& callback) const;
    void visitTilePolysInBox(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                             dtQueryCallback& callback) const;
    dtPolyHandle findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                       float* nearestPoint) const;
    void closestPointInTilePoly(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                                float* out) const;

    // Runtime off-mesh links and the state of baked connections.
    dtPolyHandle addDynamicLink(const float* start, const float* end, uint32_t userId, int32_t bothWays, uint8_t area);
    void removeDynamicLink(dtPolyHandle handle);
    const DynamicOffMeshLink* dynamicLinkFor(dtPolyHandle handle) const;
    int32_t splitDynamicHandle(dtPolyHandle handle, int32_t& slot, int32_t& linkIndex) const;
    dtResult connectionEndpoints(dtPolyHandle from, dtPolyHandle connection, float* start, float* end) const;
    dtResult dynamicLinkEndpoints(dtPolyHandle from, const DynamicOffMeshLink& link, int32_t slot, float* start,
                                  float* end) const;
    int32_t connectionForHandle(dtPolyHandle handle, const TileOffMeshConnection** connection,
                                const TilePolygon** poly) const;
    int32_t connectionIndexOf(dtPolyHandle handle) const;
    dtPolyHandle connectionHandle(int32_t slot, int32_t index) const;
    dtResult setConnectionActive(dtPolyHandle handle, int32_t on);
    dtResult setConnectionUserId(dtPolyHandle handle, uint32_t id);
    dtResult connectionUserId(dtPolyHandle handle, uint32_t& id) const;
    dtResult setConnectionCostOverride(dtPolyHandle handle, float cost);
    bool isRuntimeLinkedTo(dtPolyHandle poly, dtPolyHandle link) const;
    void resetRuntimeLinks();
    // The runtime links leaving a polygon or a runtime link, as indices into the store's link pool
    // (-1 at the end).
    const TileLinkStore* storeFor(dtPolyHandle handle) const;
    const TileLinkStore& linkStore(int32_t slot) const { return m_Stores[slot]; }
    int32_t firstRuntimeLink(const TileLinkStore* store, dtPolyHandle handle) const;
    int32_t nextRuntimeLink(const TileLinkStore* store, int32_t link) const;

private:
    void linkInsideTile(dtMeshTile* tile);
    void linkBorder(dtMeshTile* tile, dtMeshTile* target, int32_t side);
    void landOwnOffMeshConnections(dtMeshTile* tile);
    void landOffMeshConnections(dtMeshTile* tile, dtMeshTile* target, int32_t side);
    void unlinkTile(dtMeshTile* tile, const dtMeshTile* target);
    void linkWithNeighbours(dtMeshTile* tile);
    int32_t findFacingPolys(const float* a, const float* b, const dtMeshTile* target, int32_t side,
                            dtPolyHandle* handles, float* spans, int32_t capacity) const;
    void bumpChangeCounter();
    dtMeshTile* takeSlot(dtTileHandle wanted, dtResult& result);
    void pointIntoBlock(dtMeshTile* tile, uint8_t* data, int32_t size, uint32_t flags);
    void unlinkFromPoly(int32_t slot, dtPolyHandle poly, dtPolyHandle target);
    void dropRuntimeLinksOnSide(int32_t slot, int32_t side);
    void dropRuntimeLinksBeside(dtMeshTile* tile);
    void releaseTables();

    TileLinkStore* m_Stores = nullptr;
    float m_Origin[3] = {};
    float m_TileWidth = 0.0f;
    float m_TileHeight = 0.0f;
    int32_t m_SlotCount = 0;
    int32_t m_LookupSize = 0;
    int32_t m_LookupMask = 0;
    int32_t m_LoadedTileCount = 0;
    dtMeshTile** m_Lookup = nullptr;
    dtMeshTile* m_FreeSlots = nullptr;
    dtMeshTile* m_Tiles = nullptr;
    int32_t m_SaltBits = 0;
    int32_t m_TileBits = 0;
    int32_t m_PolyBits = 0;
    uint32_t m_ChangeCounter = 1;
    int32_t m_RangeMin[2];
    int32_t m_RangeMax[2];
};

dtNavMesh* newNavMesh();
void deleteNavMesh(dtNavMesh* mesh);

} // namespace Orvex
