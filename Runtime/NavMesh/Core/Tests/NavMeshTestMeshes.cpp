// Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"

#include <cstring>

namespace Orvex {

namespace {

// Builds meshes, saved sets and single tile blocks through the content builder's own writers, so
// the tests read the bytes real content would have. A grid set is written tile by tile, joined
// into one blob and loaded into a new mesh; the other meshes are configured directly and filled by
// InsertOwnedTile. Functions that load or configure a mesh answer null on failure, so callers must
// test the pointer. Grid parameters allow eight polygons more than the cells need, for example 12
// for 2 x 2 cells.
NavMeshSetParams gridParams(int32_t tiles, int32_t cells, float tileSize) {
    NavMeshSetParams params;
    params.tileWidth = tileSize;
    params.tileHeight = tileSize;
    params.tileCapacity = tiles;
    params.polysPerTile = cells * cells + 8;
    return params;
}

} // namespace

std::vector<uint8_t> MakeGridMeshSet(int32_t tilesX, int32_t tilesY, int32_t cells, float tileSize) {
    const NavMeshSetParams params = gridParams(tilesX * tilesY, cells, tileSize);
    std::vector<NavMeshSetEntry> entries;
    for (int32_t ty = 0; ty < tilesY; ++ty) {
        for (int32_t tx = 0; tx < tilesX; ++tx) {
            NavMeshSetEntry entry;
            // The entry count before the push is this tile's index, with x running fastest: in a
            // set two tiles wide, tile (1, 0) gets 1 and tile (0, 1) gets 2.
            entry.handle = NavMeshSetTileHandle(params, uint32_t(entries.size()));
            entry.data = WriteNavMeshTile(MakeGridTile(tx, ty, cells, tileSize));
            entries.push_back(std::move(entry));
        }
    }
    return WriteNavMeshSet(params, entries);
}

NavMeshPtr LoadGridMesh(int32_t tilesX, int32_t tilesY, int32_t cells, float tileSize) {
    NavMeshPtr mesh(newNavMesh());
    const std::vector<uint8_t> set = MakeGridMeshSet(tilesX, tilesY, cells, tileSize);
    if (navFailed(mesh->loadMeshSet(set.data(), int32_t(set.size()))))
        return nullptr;
    return mesh;
}

NavMeshPtr MakeConfiguredMesh(int32_t slots, float tileSize, int32_t tileCapacity, int32_t polysPerTile) {
    NavMeshPtr mesh(newNavMesh());
    NavMeshInitParams params{};
    params.tileWidth = tileSize;
    params.tileHeight = tileSize;
    params.tileCapacity = tileCapacity;
    params.polysPerTile = polysPerTile;
    if (navFailed(mesh->configure(params, slots)))
        return nullptr;
    return mesh;
}

NavMeshPtr MakeEmptyMesh(int32_t slots, float tileSize) { return MakeConfiguredMesh(slots, tileSize, slots, 256); }

NavMeshSetParams SquareSetParams(int32_t tiles, int32_t polys) {
    NavMeshSetParams params;
    params.tileWidth = params.tileHeight = 4.0f;
    params.tileCapacity = tiles;
    params.polysPerTile = polys;
    return params;
}

NavTileSource MakeGappedNeighbourTile() {
    NavTileSource tile = MakeGridTile(1, 0, 1, 4.0f);
    // Steps over x coordinates only. The tile spans x = 4 to 8, so the exact comparison picks its
    // -x edge and leaves the vertices at 8 alone.
    for (size_t v = 0; v < tile.verts.size(); v += 3)
        tile.verts[v] = tile.verts[v] == 4.0f ? 4.5f : tile.verts[v];
    return tile;
}

// Writes x and z only; the heights are whatever NavTileConnection starts with.
NavTileConnection MakeConnection(float startX, float startZ, float endX, float endZ) {
    NavTileConnection con;
    con.start[0] = startX;
    con.start[2] = startZ;
    con.end[0] = endX;
    con.end[2] = endZ;
    return con;
}

dtResult InsertOwnedTile(dtNavMesh& mesh, const std::vector<uint8_t>& block, dtTileHandle* handle) {
    // The mesh will free the block itself, so it gets its own navAlloc copy rather than the
    // vector's memory.
    auto* copy = static_cast<uint8_t*>(navAlloc(block.size()));
    std::memcpy(copy, block.data(), block.size());
    const dtResult result = mesh.insertTile(copy, int32_t(block.size()), kTileOwnsData, 0, handle);
    // A refused block still belongs to this function; after a success the mesh owns it and it must
    // not be freed here.
    if (navFailed(result))
        navFree(copy);
    return result;
}

} // namespace Orvex
