// Runtime/NavMesh/Crowd/Tests/PolygonCorridorTests.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"
#include "Runtime/NavMesh/Crowd/PolygonCorridor.h"
#include "Runtime/NavMesh/Crowd/WallSegmentCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using Path = std::vector<dtPolyHandle>;

enum : dtPolyHandle { A = 1, B, C, D, E, F, G, X };

TEST(CorridorSplicing, MergesVisitedPolygonsAndShortcuts) {
    struct Case {
        const char* what;
        // The three splice functions share this signature: path, its count, its capacity, visited
        // polygons and their count. That lets one table test them all.
        int32_t (*splice)(dtPolyHandle*, int32_t, int32_t, const dtPolyHandle*, int32_t);
        Path path;
        int32_t capacity;
        Path visited;
        Path expected;
    };
    // Each splice looks for a polygon that the visited list shares with the path. With A, B, C, D
    // and visited A, B, E the start has left at B, so E goes in front of B. The visited list runs
    // away from the old start, so it is put in reversed: A, E, F gives F, E, A, B, and C and D
    // fall off at capacity 4. At the end it is appended in order, and a shortcut replaces
    // everything before the shared polygon.
    const Case cases[] = {
        {"start moved from A through E into C", spliceVisitedAtStart, {A, B, C, D}, 8, {A, E, C}, {C, D}},
        {"start left the corridor into E", spliceVisitedAtStart, {A, B, C, D}, 8, {A, B, E}, {E, B, C, D}},
        {"start detour cut to the capacity", spliceVisitedAtStart, {A, B, C, D}, 4, {A, E, F}, {F, E, A, B}},
        {"start with nothing in common", spliceVisitedAtStart, {A, B}, 8, {E, F}, {A, B}},
        {"target slid on", spliceVisitedAtEnd, {A, B, C}, 8, {C, F, G}, {A, B, C, F, G}},
        {"target slid on, cut to the capacity", spliceVisitedAtEnd, {A, B, C}, 4, {C, F, G}, {A, B, C, F}},
        {"target slid back", spliceVisitedAtEnd, {A, B, C}, 8, {C, B}, {A, B}},
        {"shortcut to D", spliceShortcutAtStart, {A, B, C, D, E}, 8, {A, X, D}, {A, X, D, E}},
        {"shortcut that gains nothing", spliceShortcutAtStart, {A, B, C}, 8, {A, F}, {A, B, C}},
    };
    for (const Case& c : cases) {
        Path path = c.path;
        // The splice edits in place and may write up to the capacity, so the vector is enlarged
        // first and trimmed to the returned count afterwards. The count passed in is still that of
        // the original path.
        path.resize(size_t(c.capacity));
        const int32_t count =
            c.splice(path.data(), int32_t(c.path.size()), c.capacity, c.visited.data(), int32_t(c.visited.size()));
        path.resize(size_t(count));
        EXPECT_EQ(path, c.expected) << c.what;
    }
}

// One tile of `cells` × `cells` unit cells, and a corridor over it.
struct CorridorFixture : testing::Test {
    // `cells` has to be set before cell() is used, since the row length goes into each index.
    void load(int32_t cellCount, float tileSize) {
        cells = cellCount;
        mesh = LoadGridMesh(1, 1, cells, tileSize);
        ASSERT_TRUE(mesh != nullptr);
        query = newNavMeshQuery(mesh.get(), 2048);
        ASSERT_TRUE(corridor.allocate(mesh.get(), 256));
    }
    void SetUp() override { load(4, 4.0f); }
    // Runs before the fixture's members are destroyed, so the query is gone before the mesh it
    // searches.
    void TearDown() override { deleteNavMeshQuery(query); }
    dtPolyHandle cell(int32_t i, int32_t j) const {
        return mesh->tileHandleOf(mesh->tileAtIndex(0)) | dtPolyHandle(j * cells + i);
    }
    // Puts the corridor on the first polygon, then gives it the whole path. The path must not be
    // empty, because front() is read.
    void follow(const float* position, const float* target, const Path& path) {
        corridor.restart(path.front(), position);
        corridor.assign(target, *query, path.data(), int32_t(path.size()), false);
    }
    Path polygons() const { return Path(corridor.polygons(), corridor.polygons() + corridor.count()); }
    struct Corners {
        dtResult result;
        int32_t count = 0;
        float points[4 * 3];
        uint8_t flags[4];
        dtPolyHandle polys[4];
    };
    // Asks for at most 4 corners, the size of the arrays in Corners; the two must change together.
    Corners corners() const {
        Corners out;
        out.result = corridor.computeCorners(out.points, out.flags, out.polys, &out.count, 4, *query);
        return out;
    }

    int32_t cells = 0;
    NavMeshPtr mesh;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    PolygonCorridor corridor;
};

TEST_F(CorridorFixture, DropsACornerOnThePositionButKeepsOneJustBeyond) {
    const float position[3] = {0.5f, 0.0f, 0.5f};
    struct Case {
        float offset;
        int32_t count;
    };
    // Position and target share a cell, so the target is the only possible corner. It is dropped
    // 0.005 away and kept 0.02 away, on either side of the 0.01 limit.
    for (const Case& c : {Case{0.005f, 0}, Case{0.02f, 1}}) {
        const float target[3] = {0.5f + c.offset, 0.0f, 0.5f};
        follow(position, target, {cell(0, 0)});
        const Corners found = corners();
        EXPECT_EQ(found.result, kNavSuccess);
        EXPECT_EQ(found.count, c.count) << c.offset;
    }
}

TEST_F(CorridorFixture, SlidingItsEndsSplicesTheCrossedPolygons) {
    const float position[3] = {0.5f, 0.0f, 0.5f}, target[3] = {3.5f, 0.0f, 0.5f};
    follow(position, target, {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0)});
    const float walked[3] = {2.5f, 0.0f, 0.5f};
    // Walking from x = 0.5 to 2.5 leaves cells 0 and 1 behind, so they are cut from the front.
    corridor.slideStart(walked, *query, filter);
    EXPECT_EQ(polygons(), (Path{cell(2, 0), cell(3, 0)}));
    EXPECT_EQ(corridor.position()[0], 2.5f);
    const float moved[3] = {3.5f, 0.0f, 2.5f};
    // The target moves two cells along z, and the cells it crosses, (3, 1) and (3, 2), are added
    // at the end.
    corridor.slideEnd(moved, *query, filter);
    EXPECT_EQ(polygons(), (Path{cell(2, 0), cell(3, 0), cell(3, 1), cell(3, 2)}));
    EXPECT_EQ(corridor.target()[2], 2.5f);
    EXPECT_TRUE(corridor.isValid());
}

TEST_F(CorridorFixture, AFailedSlideOnlyMakesItInvalid) {
    const float position[3] = {0.5f, 0.0f, 0.5f}, elsewhere[3] = {1.5f, 0.0f, 0.5f};
    // The offset turns the handle into one that the slide cannot use. The corridor must then keep
    // its position and polygon and only report itself invalid.
    follow(position, position, {cell(0, 0) + 0x10000});
    corridor.slideStart(elsewhere, *query, filter);
    EXPECT_FALSE(corridor.isValid());
    EXPECT_EQ(corridor.position()[0], 0.5f);
    EXPECT_EQ(corridor.count(), 1);
}

TEST_F(CorridorFixture, ARayShortcutNeedsTwoPolygonsAndAClearLine) {
    const float position[3] = {0.5f, 0.0f, 0.5f}, target[3] = {2.5f, 0.0f, 0.5f};
    const Path detour = {cell(0, 0), cell(0, 1), cell(1, 1), cell(2, 1), cell(2, 0)};
    struct Case {
        float toward[3];
        Path expected;
        const char* what;
    };
    // The first two rays never leave cell (0, 0), so there is nothing to splice. The third crosses
    // (0, 0), (1, 0) and (2, 0), meets the detour at its last polygon and cuts five polygons to
    // three.
    const Case cases[] = {
        {{0.7f, 0.0f, 0.6f}, detour, "inside the first polygon"},
        {{-3.0f, 0.0f, 0.5f}, detour, "into the wall"},
        {{2.5f, 0.0f, 0.5f}, {cell(0, 0), cell(1, 0), cell(2, 0)}, "straight to the target"},
    };
    for (const Case& c : cases) {
        // Set up afresh for each case, because a successful shortcut changes the corridor.
        follow(position, target, detour);
        corridor.shortcutByRay(c.toward, *query, filter);
        EXPECT_EQ(polygons(), c.expected) << c.what;
    }
}

TEST_F(CorridorFixture, ASearchShortcutCutsADetour) {
    const float position[3] = {0.5f, 0.0f, 0.5f}, target[3] = {1.5f, 0.0f, 0.5f};
    // Goes round by z = 1 although the first and last cells touch, so the search can cut four
    // polygons to two.
    follow(position, target, {cell(0, 0), cell(0, 1), cell(1, 1), cell(1, 0)});
    EXPECT_TRUE(corridor.shortcutBySearch(*query, filter));
    EXPECT_EQ(polygons(), (Path{cell(0, 0), cell(1, 0)}));
    follow(position, target, {cell(0, 0), cell(1, 0)});
    EXPECT_FALSE(corridor.shortcutBySearch(*query, filter)) << "fewer than 3 polygons";
}

TEST_F(CorridorFixture, IsOutdatedOnceTheMeshChanges) {
    const float position[3] = {0.5f, 0.0f, 0.5f};
    follow(position, position, {cell(0, 0)});
    EXPECT_FALSE(corridor.isOutdated());
    corridor.setOutdated(true);
    EXPECT_TRUE(corridor.isOutdated());
    // The flag is cleared first, so that the last check can only pass through the change to the
    // mesh.
    corridor.setOutdated(false);
    const float a[3] = {0.5f, 0.0f, 0.5f}, b[3] = {2.5f, 0.0f, 2.5f};
    ASSERT_NE(mesh->addDynamicLink(a, b, 0, 1, 0), 0u);
    EXPECT_TRUE(corridor.isOutdated());
}

// A runtime link from cell (0, 0) to cell (1, 1) of a tile of two cells of 2 units a side.
struct LinkedCorridor : CorridorFixture {
    void SetUp() override {
        load(2, 4.0f);
        // With cells of 2 units, these are the centres of cells (0, 0) and (1, 1).
        const float start[3] = {1.0f, 0.0f, 1.0f}, end[3] = {3.0f, 0.0f, 3.0f};
        link = mesh->addDynamicLink(start, end, 0, 1, 0);
        ASSERT_NE(link, 0u);
    }
    dtPolyHandle link = 0;
};

TEST_F(LinkedCorridor, CornersStopAtTheStartOfALink) {
    const float target[3] = {3.5f, 0.0f, 3.5f};
    const float* linkStart = mesh->dynamicLinkFor(link)->snappedStart;
    const float away[3] = {0.2f, 0.0f, 0.2f};
    // Within the 0.01 that drops a plain corner.
    const float onIt[3] = {linkStart[0] + 0.005f, linkStart[1], linkStart[2]};
    // A plain corner this close to the position would be dropped. The start of a link is kept, or
    // the member would never learn that it has reached it, and the target beyond the link is not
    // reported.
    for (const float* position : {away, onIt}) {
        follow(position, target, {cell(0, 0), link, cell(1, 1)});
        const Corners found = corners();
        ASSERT_EQ(found.count, 1) << position[0];
        EXPECT_NE(found.flags[0] & kStraightPathOffMesh, 0) << position[0];
        EXPECT_EQ(found.polys[0], link);
    }
}

TEST_F(LinkedCorridor, EnteringALinkDropsThePolygonsUpToIt) {
    const float position[3] = {0.5f, 0.0f, 0.5f}, target[3] = {3.5f, 0.0f, 3.5f};
    float start[3], end[3];
    follow(position, target, {cell(1, 0), cell(0, 0), link, cell(1, 1)});
    // Removes cell (1, 0), cell (0, 0) and the link itself, and moves the position to the far end
    // of the link, where the remaining polygon lies.
    ASSERT_TRUE(corridor.enterLink(link, start, end, *query));
    EXPECT_EQ(polygons(), Path{cell(1, 1)});
    const float* far = mesh->dynamicLinkFor(link)->snappedEnd;
    EXPECT_EQ(end[0], far[0]);
    EXPECT_EQ(end[2], far[2]);
    EXPECT_EQ(corridor.position()[0], far[0]);

    follow(position, target, {cell(1, 0), cell(0, 0), link});
    // With the link last there would be no polygon left to stand on, so the call refuses and
    // leaves the corridor as it was.
    EXPECT_FALSE(corridor.enterLink(link, start, end, *query)) << "nothing after the link";
    EXPECT_EQ(corridor.count(), 3);
    EXPECT_EQ(corridor.position()[0], 0.5f);
}

TEST(WallSegmentCache, KeepsTheEightNearestInOrder) {
    WallSegmentCache cache;
    // The order depends on the distance alone, so one zero segment does for all.
    const float segment[6] = {};
    // The first eight fill the cache. Then 4 pushes out 10, 6 pushes out 9, 11 is too far to
    // enter, and 0.5 goes to the front and pushes out 8.
    for (float d : {9.0f, 3.0f, 7.0f, 1.0f, 10.0f, 5.0f, 2.0f, 8.0f, 4.0f, 6.0f, 11.0f, 0.5f})
        cache.insertSegment(d, segment);
    ASSERT_EQ(cache.count(), 8);
    const float expected[8] = {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(cache.segment(i).distanceSqr, expected[i]) << i;
}

TEST_F(CorridorFixture, AWallCacheKeepsWallsAtExactlyItsRange) {
    WallSegmentCache cache;
    const float position[3] = {0.5f, 0.0f, 2.5f};
    // The only wall of this cell is at x = 0, exactly 0.5 away. Its squared distance of 0.25
    // equals the squared range and still counts, while 0.49 squared is 0.2401 and leaves it out.
    cache.refresh(cell(0, 2), position, 0.5f, *query, filter);
    ASSERT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.segment(0).distanceSqr, 0.25f);
    EXPECT_EQ(cache.segment(0).start[0], 0.0f);
    EXPECT_EQ(cache.centre()[2], 2.5f);
    cache.refresh(cell(0, 2), position, 0.49f, *query, filter);
    EXPECT_EQ(cache.count(), 0);
    // Polygon 0 empties the cache and puts its centre beyond 1.0e38, so no real position lies near
    // it.
    cache.refresh(0, position, 0.5f, *query, filter);
    EXPECT_EQ(cache.count(), 0);
    EXPECT_GT(cache.centre()[0], 1.0e38f);
}

} // namespace
} // namespace Orvex
