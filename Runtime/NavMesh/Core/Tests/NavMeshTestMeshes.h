// Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h
#pragma once
// Navmeshes for the core's tests, built from tiles the content builder's writer lays out.
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <memory>
#include <vector>

namespace Orvex {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { deleteNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// A saved set of `tilesX` × `tilesY` grid tiles of `cells` × `cells` cells, each tile `tileSize`.
std::vector<uint8_t> MakeGridMeshSet(int32_t tilesX, int32_t tilesY, int32_t cells, float tileSize);
// The navmesh loaded from that set.
NavMeshPtr LoadGridMesh(int32_t tilesX, int32_t tilesY, int32_t cells, float tileSize);
// A navmesh configured for `slots` square tiles, with no tile yet.
NavMeshPtr MakeConfiguredMesh(int32_t slots, float tileSize, int32_t tileCapacity, int32_t polysPerTile);
// The same for tiles of up to 256 polygons, as many as there are slots.
NavMeshPtr MakeEmptyMesh(int32_t slots, float tileSize);
// Set parameters for `tiles` square tiles of 4 units of up to `polys` polygons.
NavMeshSetParams SquareSetParams(int32_t tiles, int32_t polys);
// Grid tile (1, 0) of one cell, its -x edge moved to x = 4.5: a gap no border link spans.
NavTileSource MakeGappedNeighbourTile();
// A connection between two points on the ground (y = 0).
NavTileConnection MakeConnection(float startX, float startZ, float endX, float endZ);
// Inserts a tile block the navmesh frees when it leaves; answers the insert's result.
dtResult InsertOwnedTile(dtNavMesh& mesh, const std::vector<uint8_t>& block, dtTileHandle* handle = nullptr);

} // namespace Orvex
