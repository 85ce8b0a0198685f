// Runtime/NavMesh/Core/dtMeshTile.h
#pragma once
#include "Runtime/NavMesh/Core/TileData.h"

namespace Orvex {

// One tile slot of a navmesh: pointers into the tile block it holds (all null while empty), the
// slot's salt, and its place in a lookup bucket or in the free list.
struct dtMeshTile {
    uint32_t salt = 0;
    int32_t freeLinkHead = -1;
    TileHeader* header = nullptr;
    TilePolygon* polys = nullptr;
    float* verts = nullptr;
    TileLink* links = nullptr;
    TileDetailMesh* detailMeshes = nullptr;
    float* detailVerts = nullptr;
    TileDetailTriangle* detailTris = nullptr;
    TileBoundsNode* boundsNodes = nullptr;
    TileOffMeshConnection* offMeshCons = nullptr;
    uint8_t* data = nullptr;
    int32_t dataSize = 0;
    uint32_t flags = 0;
    dtMeshTile* next = nullptr;
};

constexpr uint32_t kTileOwnsData = 1;

// The three corners of a polygon's detail triangle; false when a corner names a vertex outside the
// polygon's own and its detail vertices (carved tiles may shift them), so readers skip it.
bool detailTriangleCorners(const dtMeshTile& tile, const TilePolygon& poly, const TileDetailMesh& mesh,
                           const TileDetailTriangle& triangle, const float* corners[3]);

} // namespace Orvex
