// Runtime/NavMesh/Core/Tests/TileDataTests.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

// Checks that tile blocks and mesh sets are validated before use: a writer produces good bytes, a
// test patches or cuts them, and the exact result word is compared. The section offsets below
// describe the one tile that connectedGridTile makes, so a change to its grid, its connection or a
// record size moves them. Patches are copied in the machine's byte order, which must be
// little-endian to match the format.
void putI32(std::vector<uint8_t>& block, size_t offset, int32_t value) { std::memcpy(&block[offset], &value, 4); }

// Writes the low `width` bytes of a value, little-endian.
void put(std::vector<uint8_t>& block, size_t offset, int32_t value, size_t width) {
    // Copies the first bytes of the int as it lies in memory, so the width must be at most 4;
    // 0x8009 with width 2 writes 09 80.
    std::memcpy(&block[offset], &value, width);
}

// A 2 x 2-cell tile with one off-mesh connection: nine grid vertices and two of the connection.
NavTileSource connectedGridTile() {
    NavTileSource tile = MakeGridTile(0, 0, 2, 4.0f);
    // Cells are 2 units wide, so the ends are the centres of the first and the last cell. The
    // connection adds a fifth polygon, index 4, after the four ground polygons.
    tile.connections.push_back(MakeConnection(1.0f, 1.0f, 3.0f, 3.0f));
    return tile;
}

// Byte 236: each vertex takes 12 bytes.
constexpr size_t kPolys = 104 + 12 * 11;  // header and 9 + 2 vertices
// Byte 416, after five polygons of 36 bytes.
constexpr size_t kLinks = kPolys + 36 * 5;
// Byte 656, after 20 links of 12 bytes.
constexpr size_t kDetailMeshes = kLinks + 12 * (16 + 4);
// Byte 704, after one 12-byte record for each ground polygon.
constexpr size_t kDetailTris = kDetailMeshes + 12 * 4;
// Byte 768, after eight triangles of 8 bytes, two for each ground polygon.
constexpr size_t kNodes = kDetailTris + 8 * 8;

TEST(NavTileBlock, RefusesWrongMagicAndVersion) {
    NavMeshPtr mesh = MakeEmptyMesh(4, 4.0f);
    struct Case { size_t offset; int32_t value; dtResult expected; };
    // The magic is at byte 0 and the version at byte 4. The results are the failure bit with
    // kNavWrongMagic or kNavWrongVersion, so a caller can tell the two apart.
    const Case cases[] = {
        {0, 0x444E4157, 0x80000001},
        {0, 0, 0x80000001},
        {4, 12, 0x80000002},
        {4, 14, 0x80000002},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so that one patch never hides behind another.
        std::vector<uint8_t> block = WriteNavMeshTile(MakeGridTile(0, 0, 2, 4.0f));
        putI32(block, c.offset, c.value);
        EXPECT_EQ(InsertOwnedTile(*mesh, block), c.expected) << c.offset << " " << c.value;
    }
    EXPECT_EQ(mesh->loadedTileCount(), 0);
}

TEST(NavTileBlock, AcceptsWrittenTileWithConnection) {
    NavMeshPtr mesh = MakeEmptyMesh(4, 4.0f);
    const std::vector<uint8_t> block = WriteNavMeshTile(connectedGridTile());
    // 768 + 112 for seven tree nodes + 40 for the connection = 920 bytes. This ties the offsets
    // above to the writer: if the layout changes, it fails here and the patches in the other tests
    // no longer hit their fields.
    ASSERT_EQ(block.size(), kNodes + 16 * 7 + 40);
    EXPECT_EQ(InsertOwnedTile(*mesh, block), 0x40000000u);
}

// Every count, range and index the readers rely on is checked before the block is used.
TEST(NavTileBlock, RefusesBlocksWhoseContentsPointOutside) {
    NavMeshPtr mesh = MakeEmptyMesh(4, 4.0f);
    struct Case { const char* what; size_t offset; int32_t value; size_t width; };
    // Several values are the first one out of range, to catch a check that is off by one: vertex
    // 11 of eleven, tree leaf 4 where the ground polygons are 0 to 3, and detail triangle 7, which
    // leaves one of the eight to a polygon that needs two. The count of 0x10000000 nodes at 16
    // bytes each makes 2^32, which is 0 in 32-bit arithmetic and would seem to fit.
    const Case cases[] = {
        {"negative polygon count", 24, -1, 4},
        {"vertex count beyond the block", 28, 1000, 4},
        {"negative link capacity", 32, -5, 4},
        {"off-mesh base past the polygons", 56, 5, 4},
        {"bounds nodes beyond the block", 48, 0x10000000, 4},
        {"vertex index out of range", kPolys + 4, 11, 2},
        {"seven vertices", kPolys + 32, 7, 1},
        {"area 40", kPolys + 33, 40, 1},
        {"neighbour beyond the ground polygons", kPolys + 16, 5, 2},
        {"neighbour side 9", kPolys + 16, 0x8009, 2},
        {"detail triangles past the array", kDetailMeshes + 4, 7, 4},
        {"tree leaf past the ground polygons", kNodes + 12, 4, 4},
        {"tree escape past the end", kNodes + 12, -9, 4},
        {"connection naming another polygon", kNodes + 16 * 7 + 32, 1, 2},
        {"connection polygon of three vertices", kPolys + 36 * 4 + 32, 3, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = WriteNavMeshTile(connectedGridTile());
        put(block, c.offset, c.value, c.width);
        // The failure bit with kNavInvalidParam; the label names the case, as all expect the same
        // word.
        EXPECT_EQ(InsertOwnedTile(*mesh, block), 0x80000008u) << c.what;
    }
    EXPECT_EQ(mesh->loadedTileCount(), 0);
}

// Carved tiles may shift detail corners: such a tile loads, and readers skip the triangle.
TEST(NavTileBlock, DetailCornersOutsideThePolygonAreSkipped) {
    // Read from the test's own block, so that a read past it is caught.
    std::vector<uint8_t> block = WriteNavMeshTile(connectedGridTile());
    // Gives the first detail triangle of polygon 0 a corner index of 200, far beyond the polygon's
    // corners.
    put(block, kDetailTris + 4, 200, 2);
    NavMeshPtr mesh = MakeEmptyMesh(4, 4.0f);
    // Without kTileOwnsData the memory stays the vector's, so the vector must outlive the mesh; it
    // is declared first and therefore destroyed last.
    ASSERT_EQ(mesh->insertTile(block.data(), int32_t(block.size()), 0, 0, nullptr), 0x40000000u);
    const dtMeshTile* tile = mesh->tileAtIndex(0);
    // Polygon 0 covers 0 to 2 in x and z. The two points lie on either side of its diagonal x = z,
    // so the first falls in the damaged triangle and the second in the intact one.
    const float inFirst[3] = {0.5f, 1.0f, 1.5f}, inSecond[3] = {1.5f, 1.0f, 0.5f};
    float height = -1.0f;
    EXPECT_EQ(detailMeshHeight(tile, &tile->polys[0], inFirst, &height), 0x80000008u);
    EXPECT_EQ(detailMeshHeight(tile, &tile->polys[0], inSecond, &height), 0x40000000u);
    float closest[3];
    mesh->closestPointInTilePoly(tile, &tile->polys[0], inFirst, closest);
    // Even where the height lookup fails, the closest point must come back on the ground and not
    // at the query's y of 1.
    EXPECT_FLOAT_EQ(closest[1], 0.0f);
}

TEST(NavMeshSet, EmptySetLoadsAsEmptyNavmesh) {
    const std::vector<uint8_t> set = WriteNavMeshSet(NavMeshSetParams(), {});
    NavMeshPtr mesh(newNavMesh());
    EXPECT_EQ(mesh->loadMeshSet(set.data(), int32_t(set.size())), 0x40000000u);
    EXPECT_EQ(mesh->loadedTileCount(), 0);
    EXPECT_EQ(mesh->slotCount(), 0);
}

TEST(NavMeshSet, RefusesBadHeadsAndEntriesOutsideTheBlob) {
    const std::vector<uint8_t> good = MakeGridMeshSet(2, 1, 2, 4.0f);
    struct Case { const char* what; size_t cut; size_t offset; uint32_t value; dtResult expected; };
    // The head takes 40 bytes and the first entry's size is at byte 44. 0x7FFFFFF0 is so near the
    // signed 32-bit maximum that adding 16 overflows, so a check comparing offset + size in that
    // type could be fooled.
    const Case cases[] = {
        {"wrong magic", 0, 0, 0x4D534555, 0x80000001},
        {"version 2", 0, 4, 2, 0x80000002},
        {"head cut short", 39, 0, 0, 0x80000008},
        {"tile count beyond the bytes", 0, 8, 0x10000000, 0x80000008},
        {"entry larger than the blob", 0, 44, 0x7FFFFFF0, 0x80000008},
        {"second entry cut short", 12, 0, 0, 0x80000008},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> set = good;
        // A cut below 40 is the new length and a larger one would remove nothing of the kind: 39
        // leaves 39 bytes, while 12 is also below 40 and leaves 12.
        if (c.cut)
            set.resize(c.cut < 40 ? c.cut : set.size() - c.cut);
        // A value of 0 means no patch, for the cases that only cut.
        if (c.value)
            std::memcpy(&set[c.offset], &c.value, 4);
        NavMeshPtr mesh(newNavMesh());
        EXPECT_EQ(mesh->loadMeshSet(set.data(), int32_t(set.size())), c.expected) << c.what;
    }
}

TEST(NavMeshSet, SkipsEmptyEntriesAndKeepsTheirSlotsEmpty) {
    const NavMeshSetParams params = SquareSetParams(3, 16);
    std::vector<NavMeshSetEntry> entries(3);
    // This entry has tile data but is given no handle, and that alone makes the loader pass over
    // it.
    entries[0].data = WriteNavMeshTile(MakeGridTile(0, 0, 2, 4.0f));
    entries[1].handle = NavMeshSetTileHandle(params, 1);
    entries[1].data = WriteNavMeshTile(MakeGridTile(1, 0, 2, 4.0f));
    entries[2].handle = NavMeshSetTileHandle(params, 2);
    entries[2].data = WriteNavMeshTile(MakeGridTile(2, 0, 2, 4.0f));
    const std::vector<uint8_t> set = WriteNavMeshSet(params, entries);
    NavMeshPtr mesh(newNavMesh());
    ASSERT_EQ(mesh->loadMeshSet(set.data(), int32_t(set.size())), 0x40000000u);
    EXPECT_EQ(mesh->loadedTileCount(), 2);
    EXPECT_EQ(mesh->tileAtIndex(0)->header, nullptr);
    // The third tile stays in slot 2, the index in its handle, and does not move up into the gap.
    ASSERT_NE(mesh->tileAtIndex(2)->header, nullptr);
    EXPECT_EQ(mesh->tileAtIndex(2)->header->x, 2);
}

// Tile (1, 0) has two cells a side, so the single polygon of tile (0, 0) meets two polygons on its
// +x edge, each over half of it.
TEST(NavMeshSet, BorderLinksCarryTheirSpans) {
    const NavMeshSetParams params = SquareSetParams(2, 16);
    std::vector<NavMeshSetEntry> entries(2);
    entries[0].handle = NavMeshSetTileHandle(params, 0);
    NavTileSource single = MakeGridTile(0, 0, 1, 4.0f);
    // Border links are read from the tile's own link array, so a tile that will meet two
    // neighbours on one edge needs spare places there.
    single.extraLinks = 4;
    entries[0].data = WriteNavMeshTile(single);
    entries[1].handle = NavMeshSetTileHandle(params, 1);
    entries[1].data = WriteNavMeshTile(MakeGridTile(1, 0, 2, 4.0f));
    const std::vector<uint8_t> set = WriteNavMeshSet(params, entries);
    NavMeshPtr mesh(newNavMesh());
    ASSERT_EQ(mesh->loadMeshSet(set.data(), int32_t(set.size())), 0x40000000u);

    const dtMeshTile* tile = mesh->tileAtIndex(0);
    std::vector<std::pair<int, int>> spans;
    for (uint32_t l = tile->polys[0].firstLink; l != kNullLink; l = tile->links[l].next) {
        const TileLink& link = tile->links[l];
        // Side 0 is +x; links of other sides are left out.
        if (link.side == 0) {
            EXPECT_EQ(link.edge, 2);
            spans.emplace_back(link.spanStart, link.spanEnd);
        }
    }
    // The order of links in the list is not what is tested, so the spans are sorted first.
    std::sort(spans.begin(), spans.end());
    // The whole edge is 0 to 255 and its middle, 127.5, is cut to 127, so the halves meet there
    // without a gap.
    const std::vector<std::pair<int, int>> expected = {{0, 127}, {127, 255}};
    EXPECT_EQ(spans, expected);
}

TEST(NavMeshSet, RestoreChecksTheSlotBeforeEvicting) {
    const std::vector<uint8_t> set = MakeGridMeshSet(2, 1, 2, 4.0f);
    NavMeshPtr mesh(newNavMesh());
    ASSERT_EQ(mesh->loadMeshSet(set.data(), int32_t(set.size())), 0x40000000u);
    // The set has slots 0 and 1, so 2 and -1 are the nearest indices outside it. Both give the
    // bare failure bit, and the count of 2 below shows that no tile was removed first.
    EXPECT_EQ(mesh->restoreTileFromMeshSet(set.data(), int32_t(set.size()), 2), 0x80000000u);
    EXPECT_EQ(mesh->restoreTileFromMeshSet(set.data(), int32_t(set.size()), -1), 0x80000000u);
    EXPECT_EQ(mesh->loadedTileCount(), 2);

    // Taken before the restore, which replaces the tile in this slot.
    const dtTileHandle before = mesh->tileHandleOf(mesh->tileAtIndex(1));
    EXPECT_EQ(mesh->restoreTileFromMeshSet(set.data(), int32_t(set.size()), 1), 0x40000000u);
    EXPECT_EQ(mesh->loadedTileCount(), 2);
    // The salt grows by one, so handles to the replaced tile no longer match the slot, though the
    // count of tiles is unchanged.
    EXPECT_EQ(mesh->saltOf(mesh->tileHandleOf(mesh->tileAtIndex(1))), mesh->saltOf(before) + 1);
}

} // namespace
} // namespace Orvex
