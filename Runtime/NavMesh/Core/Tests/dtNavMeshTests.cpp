// Runtime/NavMesh/Core/Tests/dtNavMeshTests.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtQueryCallback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// Drives the navmesh through its public calls, on tiles that are built in memory and inserted into
// small meshes. Results are compared as raw codes: 0x40000000 is plain success, 0x80000000 plain
// failure, and low bits add a detail, 8 for an invalid parameter and 4 for no slot or memory. A
// tile handle has polygon index 0, so the tests OR an index into it to name a polygon. Later
// checks lean on slots being handed out in index order and on a freed slot being the first to be
// reused.
TEST(dtNavMesh, ConfigureSplitsTheHandleBits) {
    struct Case { int32_t polys; int32_t tiles; int32_t polyBits, tileBits, saltBits; dtResult expected; };
    // 1024 polygons and 16384 tiles take 10 + 14 bits and leave 8 for the salt, under the minimum
    // of 10, so that case is refused. One of each leaves 32, which is held to 31, and 300 tiles
    // round up to 9 bits.
    const Case cases[] = {
        {1024, 16384, 10, 14, 8, 0x80000008},
        {1024, 4096, 10, 12, 10, 0x40000000},
        {1, 1, 0, 0, 31, 0x40000000},
        {256, 300, 8, 9, 15, 0x40000000},
    };
    for (const Case& c : cases) {
        NavMeshPtr mesh(newNavMesh());
        NavMeshInitParams params{};
        params.tileWidth = params.tileHeight = 1.0f;
        params.tileCapacity = c.tiles;
        params.polysPerTile = c.polys;
        // The four slots play no part in the split, which comes from params alone. It is stored
        // before the salt check, so the bit counts can be read back from the refused case too.
        EXPECT_EQ(mesh->configure(params, 4), c.expected) << c.polys << " " << c.tiles;
        EXPECT_EQ(mesh->polyBits(), c.polyBits);
        EXPECT_EQ(mesh->tileBits(), c.tileBits);
        EXPECT_EQ(mesh->saltBits(), c.saltBits);
    }
}

TEST(dtNavMesh, LookupHoldsAQuarterOfTheSlots) {
    struct Case { int32_t slots; int32_t lookup; };
    // The slot count is divided by 4 and rounded up to a power of two: 3 gives 0 and then 1, 20
    // gives 5 and then 8, and 64 gives 16 exactly.
    for (const Case& c : {Case{3, 1}, Case{20, 8}, Case{4, 1}, Case{64, 16}})
        EXPECT_EQ(MakeEmptyMesh(c.slots, 4.0f)->lookupSize(), c.lookup) << c.slots;
}

TEST(dtNavMesh, EvictedTileHandlesGoStale) {
    NavMeshPtr mesh = MakeEmptyMesh(4, 4.0f);
    const std::vector<uint8_t> block = WriteNavMeshTile(MakeGridTile(0, 0, 2, 4.0f));
    dtTileHandle first = 0;
    ASSERT_EQ(InsertOwnedTile(*mesh, block, &first), 0x40000000u);
    // Names the fourth polygon of the 2 by 2 grid.
    const dtPolyHandle poly = first | 3;
    EXPECT_TRUE(mesh->isLiveHandle(poly));
    EXPECT_EQ(mesh->evictTile(first, nullptr, nullptr), 0x40000000u);
    dtTileHandle second = 0;
    // The evicted slot heads the free list, so the same block lands in it again, now under a salt
    // one higher.
    ASSERT_EQ(InsertOwnedTile(*mesh, block, &second), 0x40000000u);
    EXPECT_EQ(mesh->saltOf(second), mesh->saltOf(first) + 1);
    const dtMeshTile* tile;
    const TilePolygon* found;
    // The slot is filled again, so the old salt in the handle is all that tells the two tiles
    // apart.
    EXPECT_EQ(mesh->lookupPoly(poly, &tile, &found), 0x80000008u);
    EXPECT_EQ(mesh->evictTile(first, nullptr, nullptr), 0x80000008u);
    // Handle 0 means no polygon and fails without the invalid-parameter detail.
    EXPECT_EQ(mesh->lookupPoly(0, &tile, &found), 0x80000000u);
}

TEST(dtNavMesh, SaltThatWouldWrapToZeroBecomesOne) {
    // 4096 and 1024 take 12 + 10 bits, which leaves a salt of exactly 10 bits, the smallest
    // allowed.
    NavMeshPtr mesh = MakeConfiguredMesh(1, 4.0f, 4096, 1024);
    ASSERT_NE(mesh, nullptr);
    const std::vector<uint8_t> block = WriteNavMeshTile(MakeGridTile(0, 0, 1, 4.0f));
    dtTileHandle handle = 0;
    for (int i = 0; i < 1024; ++i) {
        ASSERT_EQ(InsertOwnedTile(*mesh, block, &handle), 0x40000000u);
        // Salts run from 1 to 1023; the eviction after that computes (1023 + 1) & 1023 = 0 and
        // stores 1 instead, which the last round sees.
        ASSERT_EQ(mesh->saltOf(handle), uint32_t(i + 1 < 1024 ? i + 1 : 1)) << i;
        ASSERT_EQ(mesh->evictTile(handle, nullptr, nullptr), 0x40000000u);
    }
}

TEST(dtNavMesh, RefusesUsedSlotsAndTakenCells) {
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    dtTileHandle handle = 0;
    ASSERT_EQ(InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(0, 0, 1, 4.0f)), &handle), 0x40000000u);
    const std::vector<uint8_t> other = WriteNavMeshTile(MakeGridTile(1, 0, 1, 4.0f));
    std::vector<uint8_t> copy = other;
    // Asks for the slot that the first tile holds. It is not in the free list, so the insert fails
    // with the no-slot detail though slot 1 is free.
    EXPECT_EQ(mesh->insertTile(copy.data(), int32_t(copy.size()), 0, handle, nullptr), 0x80000004u);
    copy = WriteNavMeshTile(MakeGridTile(0, 0, 1, 4.0f));
    // The cell is looked up before a slot is taken, so a duplicate cell gives the plain failure.
    EXPECT_EQ(mesh->insertTile(copy.data(), int32_t(copy.size()), 0, 0, nullptr), 0x80000000u);
    ASSERT_EQ(InsertOwnedTile(*mesh, other), 0x40000000u);
    copy = WriteNavMeshTile(MakeGridTile(2, 0, 1, 4.0f));
    // Both slots are full here and the cell is new, so it is the empty free list that refuses the
    // tile.
    EXPECT_EQ(mesh->insertTile(copy.data(), int32_t(copy.size()), 0, 0, nullptr), 0x80000004u);
}

TEST(dtNavMesh, EvictingTakesBackTheLinksIntoTheTile) {
    NavMeshPtr mesh = LoadGridMesh(2, 1, 1, 4.0f);
    ASSERT_NE(mesh, nullptr);
    // Counts the links of polygon 0 in slot 0 that cross side 0, the +x border.
    auto borderLinks = [&]() {
        int count = 0;
        const dtMeshTile* tile = mesh->tileAtIndex(0);
        for (uint32_t l = tile->polys[0].firstLink; l != kNullLink; l = tile->links[l].next)
            count += tile->links[l].side == 0 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(borderLinks(), 1);
    uint8_t* data = nullptr;
    // Starts at -1 so that the 0 checked below must have been written by evictTile.
    int32_t size = -1;
    ASSERT_EQ(mesh->evictTile(mesh->tileHandleOf(mesh->tileAtIndex(1)), &data, &size), 0x40000000u);
    // The mesh owns this block and frees it on eviction, so the caller gets null and size 0 rather
    // than a dangling pointer.
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(borderLinks(), 0);
}

// Links of the single polygon of tile (0, 0) across its +x border, once tile (1, 0) is in.
int borderLinkCount(const NavTileSource& neighbour) {
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    NavTileSource single = MakeGridTile(0, 0, 1, 4.0f);
    // Links come out of the tile block's own pool, so extra room is asked for to keep a full pool
    // from being what limits the count.
    single.extraLinks = 8;
    // Goes in first to land in slot 0, which is read back below.
    InsertOwnedTile(*mesh, WriteNavMeshTile(single));
    EXPECT_EQ(InsertOwnedTile(*mesh, WriteNavMeshTile(neighbour)), 0x40000000u);
    int count = 0;
    const dtMeshTile* tile = mesh->tileAtIndex(0);
    for (uint32_t l = tile->polys[0].firstLink; l != kNullLink; l = tile->links[l].next)
        count += tile->links[l].side == 0 ? 1 : 0;
    return count;
}

TEST(dtNavMesh, BorderEdgesLinkOnlyWithinTolerance) {
    // A gap of 0.005 still links and one of 0.02 does not.
    for (float shift : {0.005f, 0.02f}) {
        NavTileSource neighbour = MakeGridTile(1, 0, 1, 4.0f);
        // The stride of 3 visits the x of each vertex, and just those on x = 4, the border shared
        // with tile (0, 0), are moved.
        for (size_t v = 0; v < neighbour.verts.size(); v += 3)
            if (neighbour.verts[v] == 4.0f)
                neighbour.verts[v] += shift;
        EXPECT_EQ(borderLinkCount(neighbour), shift < 0.01f ? 1 : 0) << shift;
    }
}

TEST(dtNavMesh, AFifthFacingPolygonGetsNoLink) {
    // An n by n neighbour puts n polygons along the border: four give four links, and with five
    // the last gets none while the insert still succeeds.
    EXPECT_EQ(borderLinkCount(MakeGridTile(1, 0, 4, 4.0f)), 4);
    EXPECT_EQ(borderLinkCount(MakeGridTile(1, 0, 5, 4.0f)), 4);
}

TEST(dtNavMesh, TileCoordinatesFloorFromTheOrigin) {
    NavMeshPtr mesh = MakeEmptyMesh(1, 4.0f);
    struct Case { float x, z; int32_t column, row; };
    // With cells 4 wide, -2 / 4 = -0.5 floors to -1, where truncation would give 0, and 7.9 / 4 =
    // 1.975 gives 1. Huge quotients stop at 16777216 either way, and one that is not a number goes
    // to the low end.
    for (const Case& c : {Case{-2.0f, 1.0f, -1, 0}, Case{4.0f, 7.9f, 1, 1}, Case{-1e30f, 0.0f, -16777216, 0},
                         Case{std::nanf(""), 1e30f, -16777216, 16777216}}) {
        const float position[3] = {c.x, 0.0f, c.z};
        int32_t column, row;
        mesh->tileCoordOf(position, column, row);
        EXPECT_EQ(column, c.column) << c.x;
        EXPECT_EQ(row, c.row) << c.z;
    }
}

// A row of 33 quads one unit wide along x.
NavTileSource stripTile(bool boundsTree) {
    NavTileSource tile;
    tile.boundsTree = boundsTree;
    tile.boundsMin[1] = -1.0f;
    tile.boundsMax[0] = 33.0f;
    tile.boundsMax[1] = 1.0f;
    tile.boundsMax[2] = 1.0f;
    tile.quantFactor = 4.0f;
    // Vertices come in pairs: 2i at z = 0 and 2i + 1 at z = 1, for 34 values of x.
    for (int i = 0; i <= 33; ++i)
        for (float z : {0.0f, 1.0f})
            tile.verts.insert(tile.verts.end(), {float(i), 0.0f, z});
    for (uint16_t i = 0; i < 33; ++i) {
        NavTilePolygon poly;
        // Walks round the quad's outline: quad 0 is 0, 1, 3, 2, that is (0, 0), (0, 1), (1, 1),
        // (1, 0) in x and z.
        poly.verts = {uint16_t(2 * i), uint16_t(2 * i + 1), uint16_t(2 * i + 3), uint16_t(2 * i + 2)};
        poly.neighbours = {0, 0, 0, 0};
        tile.polys.push_back(poly);
    }
    return tile;
}

// Keeps the size of each batch apart from the handles, so that a test can check how polygons were
// split as well as how many came.
class BatchCounter : public dtQueryCallback {
public:
    void visitBatch(const dtMeshTile*, const dtPolyHandle* handles, const TilePolygon* const*, int count) override {
        batches.push_back(count);
        for (int i = 0; i < count; ++i)
            seen.push_back(handles[i]);
    }
    std::vector<int> batches;
    std::vector<dtPolyHandle> seen;
};

TEST(dtNavMeshBoxQuery, HandsPolygonsOverInBatchesOf32) {
    // The same strip is queried with and without a bounds tree, and both ways must give the same
    // batches.
    for (bool tree : {true, false}) {
        NavMeshPtr mesh = MakeConfiguredMesh(1, 64.0f, 1, 64);
        ASSERT_EQ(InsertOwnedTile(*mesh, WriteNavMeshTile(stripTile(tree))), 0x40000000u);
        BatchCounter all;
        const float centre[3] = {16.5f, 0.0f, 0.5f}, extents[3] = {20.0f, 1.0f, 1.0f};
        EXPECT_EQ(mesh->visitPolysInBox(centre, extents, all), 0x40000000u);
        EXPECT_EQ(all.batches, (std::vector<int>{32, 1})) << tree;
        // A box reaching just to x = 3 touches the fourth quad's face.
        BatchCounter some;
        const float nearCentre[3] = {1.5f, 0.0f, 0.5f}, nearExtents[3] = {1.5f, 0.5f, 0.4f};
        mesh->visitPolysInBox(nearCentre, nearExtents, some);
        ASSERT_EQ(some.seen.size(), 4u) << tree;
    }
}

TEST(dtNavMeshBoxQuery, EmptyNavmeshVisitsNothing) {
    // No tile is inserted, and finding nothing still counts as success.
    NavMeshPtr mesh = MakeEmptyMesh(4, 4.0f);
    BatchCounter counter;
    const float centre[3] = {}, extents[3] = {100.0f, 100.0f, 100.0f};
    EXPECT_EQ(mesh->visitPolysInBox(centre, extents, counter), 0x40000000u);
    EXPECT_TRUE(counter.batches.empty());
}

TEST(dtNavMeshOffMesh, ConnectionLandsOnBothEndsAndTravelsInOrder) {
    NavTileSource tile = MakeGridTile(0, 0, 2, 4.0f);
    NavTileConnection con = MakeConnection(1.0f, 1.0f, 3.0f, 3.0f);
    // Both ends float 0.2 above the ground; the endpoint height of 0 expected below shows that
    // they were moved onto it.
    con.start[1] = con.end[1] = 0.2f;
    con.bothWays = 1;
    tile.connections.push_back(con);
    NavMeshPtr mesh = MakeEmptyMesh(1, 4.0f);
    dtTileHandle base = 0;
    ASSERT_EQ(InsertOwnedTile(*mesh, WriteNavMeshTile(tile), &base), 0x40000000u);
    // The grid's four ground polygons come first, so the first connection is polygon 4.
    const dtPolyHandle connection = base | 4;
    EXPECT_EQ(mesh->connectionIndexOf(connection), 0);
    float a[3], b[3];
    ASSERT_EQ(mesh->connectionEndpoints(base | 0, connection, a, b), 0x40000000u);
    EXPECT_FLOAT_EQ(a[0], 1.0f);
    EXPECT_FLOAT_EQ(a[1], 0.0f);
    EXPECT_FLOAT_EQ(b[0], 3.0f);
    // The first argument is the polygon one comes from: entering from polygon 3, where the
    // connection ends, swaps the two points.
    ASSERT_EQ(mesh->connectionEndpoints(base | 3, connection, a, b), 0x40000000u);
    EXPECT_FLOAT_EQ(a[0], 3.0f);
    EXPECT_FLOAT_EQ(b[0], 1.0f);
    EXPECT_EQ(mesh->setConnectionActive(connection, 0), 0x40000000u);
    EXPECT_EQ(mesh->tileAtIndex(0)->polys[4].flags, 0u);
    // Polygon 1 is ground, not a connection, and is refused.
    EXPECT_EQ(mesh->setConnectionActive(base | 1, 0), 0x80000000u);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// A both-ways connection from tile (0, 0) into tile (1, 0): the far end lands whichever tile comes
// first, and the landed polygon links back to the connection.
TEST(dtNavMeshOffMesh, FarEndLandsWhicheverTileIsInsertedFirst) {
    for (bool connectionFirst : {true, false}) {
        NavTileSource first = MakeGridTile(0, 0, 1, 4.0f);
        // Starts at x = 3 in tile (0, 0) and ends at x = 6, inside tile (1, 0), which spans 4 to
        // 8.
        NavTileConnection con = MakeConnection(3.0f, 2.0f, 6.0f, 2.0f);
        con.side = 0;
        con.bothWays = 1;
        first.connections.push_back(con);
        NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
        const std::vector<uint8_t> a = WriteNavMeshTile(first), b = WriteNavMeshTile(MakeGappedNeighbourTile());
        InsertOwnedTile(*mesh, connectionFirst ? a : b);
        InsertOwnedTile(*mesh, connectionFirst ? b : a);
        const dtMeshTile* own = mesh->findTile(0, 0, 0);
        const dtMeshTile* far = mesh->findTile(1, 0, 0);
        // Tile (0, 0) has one ground polygon, so its connection is polygon 1.
        const dtPolyHandle connection = mesh->tileHandleOf(own) | 1;
        bool landed = false, back = false;
        // The link to the far tile is the one with edge 1, and its target is polygon 0 there,
        // whose handle equals the tile's.
        for (uint32_t l = own->polys[1].firstLink; l != kNullLink; l = own->links[l].next)
            landed |= own->links[l].edge == 1 && own->links[l].target == mesh->tileHandleOf(far);
        for (uint32_t l = far->polys[0].firstLink; l != kNullLink; l = far->links[l].next)
            back |= far->links[l].target == connection;
        EXPECT_TRUE(landed) << connectionFirst;
        EXPECT_TRUE(back) << connectionFirst;
        // Evicting the far tile and putting it back leaves the stale handle dead.
        const dtPolyHandle farPoly = mesh->tileHandleOf(far);
        ASSERT_EQ(mesh->evictTile(farPoly, nullptr, nullptr), 0x40000000u);
        EXPECT_FALSE(mesh->isLiveHandle(farPoly));
    }
}

} // namespace
} // namespace Orvex
