// Runtime/NavMesh/Core/Tests/dtNavMeshQueryTests.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace Orvex {
namespace {

struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { deleteNavMeshQuery(query); }
};
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

// Cell (i, j) of a single grid tile (`cells` a side, handle base `base`).
dtPolyHandle cellHandle(dtTileHandle base, int32_t cells, int32_t i, int32_t j) { return base | dtPolyHandle(j * cells + i); }

struct GridQuery {
    explicit GridQuery(NavMeshPtr built, int32_t nodes = 2048) : mesh(std::move(built)), query(newNavMeshQuery(mesh.get(), nodes)) {}
    dtTileHandle base(int32_t slot = 0) const { return mesh->tileHandleOf(mesh->tileAtIndex(slot)); }

    // The corridor of a search run to its end in one slice.
    dtResult findPath(dtPolyHandle start, dtPolyHandle goal, const float* startPos, const float* goalPos,
                      std::vector<dtPolyHandle>& path) {
        dtResult begun = query->beginPathSearch(start, goal, startPos, goalPos, &filter);
        if (navInProgress(begun))
            query->continuePathSearch(100000, nullptr);
        path.assign(256, 0);
        int32_t count = 0;
        const dtResult ended = query->endPathSearch(path.data(), &count, int32_t(path.size()));
        path.resize(size_t(count));
        return ended;
    }

    struct Corners {
        dtResult result;
        int32_t count = 0;
        std::vector<float> points;
        std::vector<uint8_t> flags;
        std::vector<dtPolyHandle> handles;
    };

    // The straight path along a corridor, with room for `capacity` points.
    Corners corners(const float* start, const float* goal, const std::vector<dtPolyHandle>& path, int32_t capacity) {
        Corners out;
        out.points.resize(size_t(capacity) * 3);
        out.flags.resize(size_t(capacity));
        out.handles.resize(size_t(capacity));
        out.result = query->computeStraightPath(start, goal, path.data(), int32_t(path.size()), out.points.data(),
                                                out.flags.data(), out.handles.data(), &out.count, capacity);
        return out;
    }

    NavMeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter;
};

TEST(dtNavMeshQueryPath, SameStartAndGoalEndsAtOnce) {
    GridQuery grid(LoadGridMesh(1, 1, 2, 4.0f));
    const dtPolyHandle poly = cellHandle(grid.base(), 2, 1, 1);
    const float p[3] = {3.0f, 0.0f, 3.0f};
    EXPECT_EQ(grid.query->beginPathSearch(poly, poly, p, p, &grid.filter), 0x40000000u);
    dtPolyHandle path[4];
    int32_t count = 0;
    EXPECT_EQ(grid.query->endPathSearch(path, &count, 4), 0x40000000u);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(path[0], poly);
}

TEST(dtNavMeshQueryPath, CrossesTilesToTheGoal) {
    GridQuery grid(LoadGridMesh(2, 2, 2, 4.0f));
    const float start[3] = {1.0f, 0.0f, 1.0f}, goal[3] = {7.0f, 0.0f, 7.0f};
    std::vector<dtPolyHandle> path;
    const dtPolyHandle goalPoly = cellHandle(grid.base(3), 2, 1, 1);
    EXPECT_EQ(grid.findPath(cellHandle(grid.base(0), 2, 0, 0), goalPoly, start, goal, path), 0x40000000u);
    // Three cells along x and three along z, one polygon at a time.
    ASSERT_EQ(path.size(), 7u);
    EXPECT_EQ(path.back(), goalPoly);
    // Each step of the corridor is a linked neighbour.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        float left[3], right[3];
        EXPECT_EQ(grid.query->sharedEdge(path[i], path[i + 1], left, right, nullptr, nullptr), 0x40000000u) << i;
    }
    EXPECT_EQ(grid.query->continuePathSearch(10, nullptr), 0u);
}

TEST(dtNavMeshQueryPath, UnreachableGoalEndsPartialAtTheNearestPolygon) {
    // Two tiles two cells apart: no border meets.
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(0, 0, 2, 4.0f)));
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(2, 0, 2, 4.0f)));
    GridQuery grid(std::move(mesh));
    const float start[3] = {1.0f, 0.0f, 1.0f}, goal[3] = {9.0f, 0.0f, 3.0f};
    std::vector<dtPolyHandle> path;
    EXPECT_EQ(grid.findPath(cellHandle(grid.base(0), 2, 0, 0), cellHandle(grid.base(1), 2, 0, 1), start, goal, path),
              0x40000040u);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), cellHandle(grid.base(0), 2, 1, 1));
}

TEST(dtNavMeshQueryPath, SmallPoolRunsOutOfNodesAndStillEnds) {
    GridQuery grid(LoadGridMesh(4, 1, 4, 4.0f), 4);
    const float start[3] = {0.5f, 0.0f, 0.5f}, goal[3] = {15.5f, 0.0f, 0.5f};
    std::vector<dtPolyHandle> path;
    const dtResult result =
        grid.findPath(cellHandle(grid.base(0), 4, 0, 0), cellHandle(grid.base(3), 4, 3, 0), start, goal, path);
    EXPECT_EQ(result & 0xC0000020u, 0x40000020u);
    EXPECT_FALSE(path.empty());
}

TEST(dtNavMeshQueryPath, RefusesDeadHandlesAndExcludedStarts) {
    GridQuery grid(LoadGridMesh(1, 1, 2, 4.0f));
    const float p[3] = {1.0f, 0.0f, 1.0f};
    const dtPolyHandle poly = cellHandle(grid.base(), 2, 0, 0);
    EXPECT_EQ(grid.query->beginPathSearch(0, poly, p, p, &grid.filter), 0x80000008u);
    EXPECT_EQ(grid.query->beginPathSearch(poly | 0x30, poly, p, p, &grid.filter), 0x80000008u);
    grid.filter.includeMask = 0x2;
    EXPECT_EQ(grid.query->beginPathSearch(poly, poly, p, p, &grid.filter), 0x80000000u);
    dtPolyHandle path[2];
    int32_t count = 0;
    EXPECT_EQ(grid.query->endPathSearch(path, &count, 2), 0x80000000u);
}

TEST(dtNavMeshQueryStraight, OnePolygonGivesStartAndEnd) {
    GridQuery grid(LoadGridMesh(1, 1, 2, 4.0f));
    const dtPolyHandle poly = cellHandle(grid.base(), 2, 0, 0);
    const float start[3] = {0.5f, 0.0f, 0.5f}, end[3] = {1.5f, 0.0f, 1.0f};
    float points[12];
    uint8_t flags[4];
    dtPolyHandle handles[4];
    int32_t count = 0;
    EXPECT_EQ(grid.query->computeStraightPath(start, end, &poly, 1, points, flags, handles, &count, 4), 0x40000000u);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(handles[0], poly);
    EXPECT_EQ(flags[1], 2);
    EXPECT_EQ(handles[1], 0u);
    EXPECT_FLOAT_EQ(points[3], 1.5f);

    EXPECT_EQ(grid.query->computeStraightPath(start, start, &poly, 1, points, flags, handles, &count, 4), 0x40000000u);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], 2);
    EXPECT_EQ(handles[0], 0u);
    const dtPolyHandle none = 0;
    EXPECT_EQ(grid.query->computeStraightPath(start, end, &none, 1, points, flags, handles, &count, 4), 0x80000008u);
}

// An L of three cells: the corner cell (0, 1) is switched off, so the path bends at (2, 0, 2).
TEST(dtNavMeshQueryStraight, BendsAroundAnExcludedCorner) {
    NavTileSource tile = MakeGridTile(0, 0, 2, 4.0f);
    tile.polys[2].flags = 2;
    NavMeshPtr mesh = MakeEmptyMesh(1, 4.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(tile));
    GridQuery grid(std::move(mesh));
    grid.filter.includeMask = 1;
    const float start[3] = {1.0f, 0.0f, 1.0f}, goal[3] = {2.4f, 0.0f, 3.6f};
    std::vector<dtPolyHandle> path;
    ASSERT_EQ(grid.findPath(cellHandle(grid.base(), 2, 0, 0), cellHandle(grid.base(), 2, 1, 1), start, goal, path),
              0x40000000u);
    ASSERT_EQ(path.size(), 3u);
    const GridQuery::Corners corners = grid.corners(start, goal, path, 5);
    EXPECT_EQ(corners.result, 0x40000000u);
    ASSERT_EQ(corners.count, 3);
    EXPECT_FLOAT_EQ(corners.points[3], 2.0f);
    EXPECT_FLOAT_EQ(corners.points[5], 2.0f);
    EXPECT_EQ(corners.flags[1], 0);
    EXPECT_EQ(corners.flags[2], 2);
    const GridQuery::Corners cut = grid.corners(start, goal, path, 2);
    EXPECT_EQ(cut.result, 0x40000010u);
    EXPECT_EQ(cut.count, 2);
}

// Two tiles with a gap between them, joined only by a connection from the first into the second.
TEST(dtNavMeshQueryStraight, OffMeshConnectionStartIsMarked) {
    NavTileSource first = MakeGridTile(0, 0, 1, 4.0f);
    NavTileConnection con = MakeConnection(3.0f, 2.0f, 5.0f, 2.0f);
    con.side = 0;
    first.connections.push_back(con);
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(first));
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGappedNeighbourTile()));
    GridQuery grid(std::move(mesh));
    const float start[3] = {1.0f, 0.0f, 2.0f}, goal[3] = {7.0f, 0.0f, 2.0f};
    std::vector<dtPolyHandle> path;
    const dtPolyHandle connection = grid.base(0) | 1;
    ASSERT_EQ(grid.findPath(grid.base(0), grid.base(1), start, goal, path), 0x40000000u);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1], connection);
    const GridQuery::Corners corners = grid.corners(start, goal, path, 6);
    EXPECT_EQ(corners.result, 0x40000000u);
    ASSERT_GE(corners.count, 3);
    EXPECT_EQ(corners.flags[1], 4);
    EXPECT_EQ(corners.handles[1], connection);
    EXPECT_FLOAT_EQ(corners.points[3], 3.0f);
    EXPECT_EQ(corners.flags[size_t(corners.count) - 1], 2);
}

TEST(dtNavMeshQueryNearest, PlacesPointsOnTheSurface) {
    GridQuery grid(LoadGridMesh(1, 1, 2, 4.0f));
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    dtPolyHandle nearest = 0;
    float point[3];
    const float above[3] = {3.0f, 1.0f, 1.0f};
    EXPECT_EQ(grid.query->findNearestPoly(above, extents, &grid.filter, &nearest, point), 0x40000000u);
    EXPECT_EQ(nearest, cellHandle(grid.base(), 2, 1, 0));
    EXPECT_FLOAT_EQ(point[0], 3.0f);
    EXPECT_FLOAT_EQ(point[1], 0.0f);
    const float outside[3] = {4.5f, 0.0f, 1.0f};
    EXPECT_EQ(grid.query->findNearestPoly(outside, extents, &grid.filter, &nearest, point), 0x40000000u);
    EXPECT_FLOAT_EQ(point[0], 4.0f);
    const float far[3] = {50.0f, 0.0f, 50.0f};
    EXPECT_EQ(grid.query->findNearestPoly(far, extents, &grid.filter, &nearest, point), 0x40000000u);
    EXPECT_EQ(nearest, 0u);
    EXPECT_EQ(point[0], 0.0f);
}

TEST(dtNavMeshQueryNearest, HeightsOfConnectionsAndFlatTiles) {
    NavTileSource tile = MakeGridTile(0, 0, 1, 4.0f);
    tile.tileFlags = 1;
    tile.verts[1] = 1.0f;  // vertex (0, 0) raised: the fan slopes
    NavTileConnection con = MakeConnection(1.0f, 1.0f, 3.0f, 3.0f);
    con.end[1] = 2.0f;
    con.radius = 0.0f;  // the ends stay where they are
    tile.connections.push_back(con);
    NavMeshPtr mesh = MakeEmptyMesh(1, 4.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(tile));
    GridQuery grid(std::move(mesh));
    const dtMeshTile* found = grid.mesh->tileAtIndex(0);
    const float* v0 = &found->verts[found->polys[1].verts[0] * 3];
    const float* v1 = &found->verts[found->polys[1].verts[1] * 3];
    const float halfway[3] = {(v0[0] + v1[0]) / 2, (v0[1] + v1[1]) / 2, (v0[2] + v1[2]) / 2};
    float height = -1.0f;
    EXPECT_EQ(grid.query->polyHeight(grid.base() | 1, halfway, &height), 0x40000000u);
    EXPECT_FLOAT_EQ(height, (v0[1] + v1[1]) / 2);
    const float middle[3] = {2.0f, 5.0f, 2.0f};
    EXPECT_EQ(detailMeshHeight(found, &found->polys[0], middle, &height), 0x80000000u);
    EXPECT_EQ(polyFanHeight(found, &found->polys[0], middle, &height), 0x40000000u);
    EXPECT_FLOAT_EQ(height, 0.5f);
    float point[3];
    EXPECT_EQ(grid.query->nearestPointOnPoly(grid.base() | 0, middle, point), 0x40000000u);
    EXPECT_FLOAT_EQ(point[1], 0.5f);
}

TEST(dtNavMeshQueryRay, EndingInTheStartPolygonGivesLargestFloat) {
    GridQuery grid(LoadGridMesh(1, 1, 1, 4.0f));
    const float start[3] = {1.0f, 0.0f, 1.0f}, end[3] = {3.0f, 0.0f, 2.0f};
    float t, hit[3], normal[3];
    dtPolyHandle visited[4];
    int32_t count = 0;
    EXPECT_EQ(grid.query->castRay(grid.base(), start, end, &grid.filter, &t, hit, normal, visited, &count, 4),
              0x40000000u);
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(grid.query->castRay(0, start, end, &grid.filter, &t, hit, normal, visited, &count, 4), 0x80000008u);
}

TEST(dtNavMeshQueryRay, StopsAtAWallWithItsNormalAndHeight) {
    NavTileSource tile = MakeGridTile(0, 0, 1, 4.0f);
    tile.verts[4] = 1.0f;  // vertex (4, 0): the +x wall rises towards -z
    NavMeshPtr mesh = MakeEmptyMesh(1, 4.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(tile));
    GridQuery grid(std::move(mesh));
    const float start[3] = {2.0f, 0.0f, 2.0f}, end[3] = {6.0f, 0.0f, 2.0f};
    float t, hit[3], normal[3];
    EXPECT_EQ(grid.query->castRay(grid.base(), start, end, &grid.filter, &t, hit, normal, nullptr, nullptr, 0),
              0x40000010u);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(normal[0], -1.0f);
    EXPECT_FLOAT_EQ(normal[2], 0.0f);
    EXPECT_FLOAT_EQ(hit[0], 4.0f);
    EXPECT_FLOAT_EQ(hit[1], 0.5f);
}

TEST(dtNavMeshQueryRay, CostRaySumsLengthTimesAreaCost) {
    NavTileSource tile = MakeGridTile(0, 0, 2, 2.0f);
    tile.polys[1].area = 1;
    NavMeshPtr mesh = MakeEmptyMesh(1, 2.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(tile));
    GridQuery grid(std::move(mesh));
    grid.filter.areaCosts[1] = 3.0f;
    const float start[3] = {0.5f, 0.0f, 0.5f}, end[3] = {1.5f, 0.0f, 0.5f};
    float t, normal[3], cost, height;
    uint32_t flags = 0;
    EXPECT_EQ(grid.query->castRayWithCost(grid.base(), start, end, &grid.filter, &t, normal, &flags, &cost, &height),
              0x40000000u);
    EXPECT_EQ(t, 1.0f);
    EXPECT_FLOAT_EQ(cost, 0.5f + 0.5f * 3.0f);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(flags, 2u);
    grid.filter.includeMask = 1;
    EXPECT_EQ(grid.query->castRayWithCost(grid.base(), start, end, &grid.filter, &t, normal, &flags, &cost, nullptr),
              0x40000000u);
    EXPECT_EQ(cost, FLT_MAX);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(flags, 2u);
}

TEST(dtNavMeshQuerySlide, StaysOnTheMeshAgainstWalls) {
    GridQuery grid(LoadGridMesh(1, 1, 2, 4.0f));
    const float start[3] = {1.0f, 0.0f, 1.0f};
    float result[3];
    dtPolyHandle visited[8];
    int32_t count = 0;
    const float inside[3] = {1.5f, 0.0f, 1.5f};
    EXPECT_EQ(grid.query->slideAlongSurface(grid.base(), start, inside, &grid.filter, result, visited, &count, 8),
              0x40000000u);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(result[0], 1.5f);
    const float beyond[3] = {3.0f, 0.0f, -1.0f};
    EXPECT_EQ(grid.query->slideAlongSurface(grid.base(), start, beyond, &grid.filter, result, visited, &count, 8),
              0x40000000u);
    EXPECT_FLOAT_EQ(result[0], 3.0f);
    EXPECT_FLOAT_EQ(result[2], 0.0f);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(visited[1], cellHandle(grid.base(), 2, 1, 0));
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

TEST(dtNavMeshQuerySurroundings, CollectsNearPolygonsThroughPortalsInReach) {
    NavMeshPtr mesh = LoadGridMesh(1, 1, 2, 4.0f);
    dtNavMeshQuery* query = newNavMeshQuery(mesh.get(), 0);
    const dtQueryFilter filter;
    const dtTileHandle base = mesh->tileHandleOf(mesh->tileAtIndex(0));
    const float centre[3] = {1.0f, 0.0f, 1.0f};
    dtPolyHandle handles[8], parents[8];
    int32_t count = -1;
    EXPECT_EQ(query->collectNeighbourPolys(base, centre, 1.0f, &filter, handles, parents, &count, 0), 0x40000010u);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(query->collectNeighbourPolys(base, centre, 1.0f, &filter, handles, parents, &count, 8), 0x40000000u);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(parents[0], 0u);
    EXPECT_EQ(parents[1], base);
    EXPECT_EQ(parents[2], base);
    deleteNavMeshQuery(query);
}

TEST(dtNavMeshQuerySurroundings, WallsAndPortalsOfAPolygon) {
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    NavTileSource single = MakeGridTile(0, 0, 1, 4.0f);
    single.extraLinks = 4;
    InsertOwnedTile(*mesh, WriteNavMeshTile(single));
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(1, 0, 2, 4.0f)));
    dtMeshTile* tile = mesh->tileAtIndex(0);
    // The two links across the +x border cover 0-100 and 150-255 of the edge.
    for (uint32_t l = tile->polys[0].firstLink; l != kNullLink; l = tile->links[l].next) {
        TileLink& link = tile->links[l];
        if (link.side == 0 && link.spanStart == 0)
            link.spanEnd = 100;
        else if (link.side == 0)
            link.spanStart = 150;
    }
    dtNavMeshQuery* query = newNavMeshQuery(mesh.get(), 0);
    const dtQueryFilter filter;
    float segments[6 * 8];
    dtPolyHandle handles[8];
    int32_t count = 0;
    const dtTileHandle base = mesh->tileHandleOf(tile);
    EXPECT_EQ(query->collectWallSegments(base, &filter, segments, handles, &count, 8), 0x40000000u);
    ASSERT_EQ(count, 6);
    int portals = 0, walls = 0;
    bool gap = false;
    for (int32_t s = 0; s < count; ++s) {
        (handles[s] != 0 ? portals : walls) += 1;
        gap |= handles[s] == 0 && segments[s * 6] == 4.0f &&
               std::fabs(segments[s * 6 + 2] - (4.0f - 4.0f * 100 / 255)) < 1e-5f &&
               std::fabs(segments[s * 6 + 5] - (4.0f - 4.0f * 150 / 255)) < 1e-5f;
    }
    EXPECT_EQ(portals, 2);
    EXPECT_EQ(walls, 4);
    EXPECT_TRUE(gap);
    EXPECT_EQ(query->collectWallSegments(base, &filter, segments, nullptr, &count, 8), 0x40000000u);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(query->collectWallSegments(base, &filter, segments, handles, &count, 2), 0x40000010u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(query->collectWallSegments(0, &filter, segments, handles, &count, 8), 0x80000008u);
    deleteNavMeshQuery(query);
}

TEST(dtNavMeshQuerySurroundings, SpansStayOrderedAndBounded) {
    EdgeSpan16 spans[kMaxEdgeSpans];
    int32_t count = 0;
    insertSpan(spans, count, 100, 200, 7);
    insertSpan(spans, count, -1, 0, 0);
    insertSpan(spans, count, 255, 256, 0);
    insertSpan(spans, count, 0, 50, 9);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(spans[0].start, -1);
    EXPECT_EQ(spans[1].handle, 9u);
    EXPECT_EQ(spans[2].handle, 7u);
    EXPECT_EQ(spans[3].start, 255);
    for (int i = 0; i < 20; ++i)
        insertSpan(spans, count, 0, 0, 1);
    EXPECT_EQ(count, kMaxEdgeSpans);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// The single polygon of tile (0, 0) meets tile (1, 0)'s two polygons over 0-100 and 150-255 of its
// +x edge (links trimmed): a ray crossing the border in the gap stops there.
TEST(dtNavMeshQueryRay, StopsAtABorderOutsideTheSharedSpans) {
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    NavTileSource single = MakeGridTile(0, 0, 1, 4.0f);
    single.extraLinks = 4;
    InsertOwnedTile(*mesh, WriteNavMeshTile(single));
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(1, 0, 2, 4.0f)));
    dtMeshTile* tile = mesh->tileAtIndex(0);
    for (uint32_t l = tile->polys[0].firstLink; l != kNullLink; l = tile->links[l].next) {
        TileLink& link = tile->links[l];
        if (link.side == 0 && link.spanStart == 0)
            link.spanEnd = 100;
        else if (link.side == 0)
            link.spanStart = 150;
    }
    GridQuery grid(std::move(mesh));
    float t, hit[3], normal[3];
    dtPolyHandle visited[4];
    int32_t count = 0;
    // The edge runs from z = 4 to z = 0: 100/255 and 150/255 along it are z = 2.43 and 1.65.
    const float gapStart[3] = {2.0f, 0.0f, 2.0f}, gapEnd[3] = {6.0f, 0.0f, 2.0f};
    EXPECT_EQ(grid.query->castRay(grid.base(0), gapStart, gapEnd, &grid.filter, &t, hit, normal, visited, &count, 4),
              0x40000000u);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(count, 1);
    const float spanStart[3] = {2.0f, 0.0f, 3.0f}, spanEnd[3] = {6.0f, 0.0f, 3.0f};
    EXPECT_EQ(grid.query->castRay(grid.base(0), spanStart, spanEnd, &grid.filter, &t, hit, normal, visited, &count, 4),
              0x40000000u);
    EXPECT_EQ(count, 2);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// A search cut short ends at the furthest polygon of an earlier corridor that it has reached.
TEST(dtNavMeshQueryPath, EndsPartiallyAtTheLastSearchedPolygonOfACorridor) {
    GridQuery grid(LoadGridMesh(1, 1, 4, 4.0f));
    const float start[3] = {0.5f, 0.0f, 0.5f}, goal[3] = {3.5f, 0.0f, 0.5f};
    const dtTileHandle base = grid.base();
    ASSERT_EQ(grid.query->beginPathSearch(cellHandle(base, 4, 0, 0), cellHandle(base, 4, 3, 0), start, goal,
                                          &grid.filter),
              0x20000000u);
    int32_t done = 0;
    EXPECT_EQ(grid.query->continuePathSearch(1, &done), 0x20000000u);
    EXPECT_EQ(done, 1);
    // After one expansion the second cell has a node, the fourth none.
    const dtPolyHandle existing[] = {cellHandle(base, 4, 0, 0), cellHandle(base, 4, 1, 0), cellHandle(base, 4, 3, 0)};
    dtPolyHandle path[8];
    int32_t count = 0;
    EXPECT_EQ(grid.query->endPathSearchPartial(existing, 3, path, &count, 8), 0x40000000u);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(path[1], cellHandle(base, 4, 1, 0));
    EXPECT_EQ(grid.query->endPathSearchPartial(existing, 0, path, &count, 8), 0x80000000u);
}

} // namespace
} // namespace Orvex
