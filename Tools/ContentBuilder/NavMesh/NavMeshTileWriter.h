// Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h
#pragma once
// Navmesh tile blocks and saved tile sets, written byte for byte in the stored layout, from
// polygons the caller lays out (the project has no baker): for tests and the test level's navmesh.
#include <cstdint>
#include <vector>

namespace Orvex {

struct NavTilePolygon {
    std::vector<uint16_t> verts;
    // Per edge: 0 a wall, 1 + index of a polygon of the tile, or 0x8000 | side on the tile border.
    std::vector<uint16_t> neighbours;
    uint8_t area = 0;
    // 0 gives the area's bit.
    uint32_t flags = 0;
};

struct NavTileConnection {
    float start[3] = {};
    float end[3] = {};
    float radius = 0.5f;
    float costOverride = -1.0f;
    uint8_t bothWays = 0;
    // Side of the tile in which the end lies, 0xFF for this tile.
    uint8_t side = 0xFF;
    uint32_t userId = 0;
    uint8_t area = 0;
};

struct NavTileSource {
    int32_t x = 0;
    int32_t y = 0;
    int32_t layer = 0;
    uint32_t userValue = 0;
    uint32_t tileFlags = 0;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float climbHeight = 0.4f;
    float boundsMin[3] = {};
    float boundsMax[3] = {};
    float quantFactor = 1.0f;
    std::vector<float> verts;
    std::vector<NavTilePolygon> polys;
    std::vector<NavTileConnection> connections;
    bool boundsTree = true;
    // Links reserved beyond one per edge and four per connection (border edges may face up to four).
    int32_t extraLinks = 0;
};

// One tile block: the header, then vertices (ground polygons' first, then two per connection),
// polygons, reserved links, fan detail meshes, the bounding-volume tree and the connections.
std::vector<uint8_t> WriteNavMeshTile(const NavTileSource& source);

struct NavMeshSetEntry {
    uint32_t handle = 0;
    std::vector<uint8_t> data;
};

struct NavMeshSetParams {
    float origin[3] = {};
    float tileWidth = 1.0f;
    float tileHeight = 1.0f;
    int32_t tileCapacity = 1;
    int32_t polysPerTile = 1;
};

// A saved set of one entry a tile slot (an empty entry leaves its slot empty).
std::vector<uint8_t> WriteNavMeshSet(const NavMeshSetParams& params, const std::vector<NavMeshSetEntry>& entries);

// Tile (tx, ty) of a flat grid of square cells at height `y`: `cells` × `cells` quads of edge
// `tileSize / cells`, linked inside the tile and marked as border towards the neighbouring tiles.
NavTileSource MakeGridTile(int32_t tx, int32_t ty, int32_t cells, float tileSize, float y = 0.0f);

// The handle a tile in slot `slot` gets with salt 1, for the bit widths of `params`.
uint32_t NavMeshSetTileHandle(const NavMeshSetParams& params, uint32_t slot);

} // namespace Orvex
