// Tools/ContentBuilder/NavMesh/Tests/NavMeshTileWriterTests.cpp
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// One triangle whose second edge lies on the +z border, with area 3.
NavTileSource triangleTile() {
    NavTileSource tile;
    tile.x = 1;
    tile.y = 2;
    tile.userValue = 7;
    tile.agentHeight = 2.0f;
    tile.agentRadius = 0.5f;
    tile.climbHeight = 0.25f;
    tile.boundsMax[0] = tile.boundsMax[1] = tile.boundsMax[2] = 1.0f;
    tile.verts = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    NavTilePolygon poly;
    poly.verts = {0, 1, 2};
    poly.neighbours = {0, 0x8002, 0};
    poly.area = 3;
    tile.polys.push_back(poly);
    tile.boundsTree = false;
    return tile;
}

// The same tile laid out by hand from the format's tables.
const std::vector<uint8_t> kTriangleTileBytes = {
    0x56, 0x41, 0x4E, 0x44, 0x0D, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,  // magic, version, column, row
    0, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0,                  // layer, user value, polygons, vertices
    3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,                  // links, detail meshes, vertices, triangles
    0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,                  // nodes, connections, off-mesh base, flags
    0, 0, 0, 0x40, 0, 0, 0, 0x3F, 0, 0, 0x80, 0x3E,                  // agent height, radius, climb
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                              // bounds minimum
    0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F,            // bounds maximum
    0, 0, 0x80, 0x3F,                                                // quantisation factor
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                              // vertex 0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F,                        // vertex 1
    0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0,                        // vertex 2
    0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0,                  // first link, vertex indices
    0, 0, 0x02, 0x80, 0, 0, 0, 0, 0, 0, 0, 0,                        // neighbours
    8, 0, 0, 0, 3, 3, 0, 0,                                          // flags, count, area and type, padding
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,            // three links
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,                              // detail mesh
    0, 0, 1, 0, 2, 0, 0x15, 0,                                       // detail triangle
};

TEST(NavMeshTileWriter, WritesTheStoredLayout) {
    EXPECT_EQ(WriteNavMeshTile(triangleTile()), kTriangleTileBytes);
}

TEST(NavMeshTileWriter, WritesSavedSetsEntryAfterEntry) {
    NavMeshSetParams params;
    params.origin[1] = 2.0f;
    params.tileWidth = 4.0f;
    params.tileHeight = 4.0f;
    params.tileCapacity = 2;
    params.polysPerTile = 8;
    std::vector<NavMeshSetEntry> entries(2);
    entries[1].handle = NavMeshSetTileHandle(params, 1);
    entries[1].data = {0xAA, 0xBB, 0xCC, 0xDD};
    const std::vector<uint8_t> expected = {
        0x54, 0x45, 0x53, 0x4D, 1, 0, 0, 0, 2, 0, 0, 0,                  // magic, version, tile count
        0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0,                           // origin
        0, 0, 0x80, 0x40, 0, 0, 0x80, 0x40, 2, 0, 0, 0, 8, 0, 0, 0,      // tile size, capacities
        0, 0, 0, 0, 0, 0, 0, 0,                                          // an empty slot
        0x18, 0, 0, 0, 4, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD,               // salt 1, slot 1, 3 polygon bits
    };
    EXPECT_EQ(WriteNavMeshSet(params, entries), expected);
}

TEST(NavMeshTileWriter, GridTilesLinkInsideAndMarkTheirBorders) {
    const NavTileSource tile = MakeGridTile(0, 0, 2, 4.0f);
    ASSERT_EQ(tile.polys.size(), 4u);
    const std::vector<uint16_t> corner = {0x8004, 3, 2, 0x8006};
    EXPECT_EQ(tile.polys[0].neighbours, corner);
    EXPECT_EQ(tile.verts.size(), 27u);
}

} // namespace
} // namespace Orvex
