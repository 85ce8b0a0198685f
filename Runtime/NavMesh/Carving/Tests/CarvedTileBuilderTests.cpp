// Runtime/NavMesh/Carving/Tests/CarvedTileBuilderTests.cpp
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/NavMesh/Carving/CarvedTileBuilder.h"
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvex {
namespace {

// A unit-axis box at `position` turned by `yaw` about y, then by `tilt` about its own x.
Matrix4x4f boxTransform(const Vector3f& position, float yaw = 0.0f, float tilt = 0.0f, float scaleY = 1.0f) {
    // The yaw turns x towards -z and leaves y alone. The tilt is worked out first in the y-z
    // plane, then turned by the same yaw, so the three axes stay at right angles to each other.
    const float cy = std::cos(yaw), sy = std::sin(yaw), ct = std::cos(tilt), st = std::sin(tilt);
    const Vector3f x(cy, 0.0f, -sy);
    const Vector3f yTilted(0.0f, ct, st), zTilted(0.0f, -st, ct);
    // The tilted axes, turned by the yaw.
    const Vector3f y(yTilted.z * sy, yTilted.y, yTilted.z * cy);
    const Vector3f z(zTilted.z * sy, zTilted.y, zTilted.z * cy);
    Matrix4x4f m;
    // Only the y axis is scaled, so scaleY = 0 gives a transform without height while x and z keep
    // unit length.
    m.SetBasisTransform(position, x, y * scaleY, z);
    return m;
}

// A box brings its own 6 planes, and each world axis without a box face near it adds one plane on
// either side. At 45 degrees of yaw, y is still faced but x and z are not, so 6 + 4 = 10. With the
// tilt no axis is faced, so 6 + 6 = 12.
TEST(CarveHull, GetsBevelPlanesForEveryWorldAxisTheBoxDoesNotFace) {
    struct Case {
        float yaw, tilt;
        int32_t planes;
        const char* what;
    };
    // The second yaw, 0.1 radians, is about 5.7 degrees, so the turned faces still stand in for
    // the world axes and no plane is added.
    const Case cases[] = {{0.0f, 0.0f, 6, "axis-aligned"},
                          {0.1f, 0.0f, 6, "turned less than 10 degrees"},
                          {0.7853982f, 0.0f, 10, "turned 45 degrees"},
                          {0.7853982f, 0.7853982f, 12, "turned and tilted"}};
    for (const Case& c : cases) {
        CarveHull hull;
        // A box of half size 1 reaches at most the square root of 3, about 1.73, from its centre,
        // so these bounds hold it in each orientation.
        const MinMaxAABB bounds(Vector3f(-2, -2, -2), Vector3f(2, 2, 2));
        ASSERT_TRUE(BuildCarveHull(boxTransform(Vector3f(0, 0, 0), c.yaw, c.tilt), Vector3f(1, 1, 1), bounds,
                                   Vector3f(0, 0, 0), 0.5f, 2.0f, hull))
            << c.what;
        EXPECT_EQ(hull.planeCount, c.planes) << c.what;
    }
    CarveHull flat;
    EXPECT_FALSE(BuildCarveHull(boxTransform(Vector3f(0, 0, 0), 0, 0, 0.0f), Vector3f(1, 1, 1),
                                MinMaxAABB(Vector3f(-1, 0, -1), Vector3f(1, 0, 1)), Vector3f(0, 0, 0), 0.5f, 2.0f,
                                flat))
        << "a box scaled to nothing along an axis carves nothing";
}

// A test calls load once, since each call makes a new query, then carve, then polyAt. The outcome
// of a carve is read from the tile in slot 0.
struct CarvedTile : testing::Test {
    void load(int32_t cells, float tileSize) {
        mesh = LoadGridMesh(1, 1, cells, tileSize);
        ASSERT_TRUE(mesh != nullptr);
        query = newNavMeshQuery(mesh.get(), 2048);
    }
    // The query works on the mesh and so goes first; the mesh is freed later, with the fixture's
    // members.
    void TearDown() override { deleteNavMeshQuery(query); }
    // One box of half size `half` standing on the ground at (x, z).
    void carve(float x, float z, float half) {
        // The centre is lifted by half, so that the box spans y from 0 to 2 * half, the same range
        // as the bounds below.
        const Matrix4x4f transform = boxTransform(Vector3f(x, half, z));
        const Vector3f halfSize(half, half, half);
        const MinMaxAABB bounds(Vector3f(x - half, 0, z - half), Vector3f(x + half, 2 * half, z + half));
        BuildCarvedTile(mesh->tileAtIndex(0), *mesh, 1, &transform, &halfSize, &bounds);
    }
    dtPolyHandle polyAt(float x, float z, float* nearest) {
        // The narrow search of 0.05 units sideways makes this a test of the spot itself: a polygon
        // further away must not answer for a hole.
        const float p[3] = {x, 0, z}, extents[3] = {0.05f, 1.0f, 0.05f};
        dtPolyHandle poly = 0;
        query->findNearestPoly(p, extents, &filter, &poly, nearest);
        return poly;
    }
    NavMeshPtr mesh;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
};

TEST_F(CarvedTile, CutsAHoleUnderTheSameHandle) {
    load(4, 8.0f);
    const dtTileHandle handle = mesh->tileHandleOf(mesh->tileAtIndex(0));
    float nearest[3];
    // The ground is there before the carve, so the 0 found at this spot afterwards comes from the
    // cut.
    ASSERT_NE(polyAt(4.0f, 4.0f, nearest), 0u);
    carve(4.0f, 4.0f, 1.0f);
    // The header is read again after the carve, because carving replaces the tile's data.
    const dtMeshTile* tile = mesh->tileAtIndex(0);
    ASSERT_NE(tile->header, nullptr);
    EXPECT_EQ(mesh->tileHandleOf(tile), handle);
    EXPECT_EQ(tile->header->boundsNodeCount, 0);
    // The hole from 2.5 to 5.5 leaves an L in each of the four middle cells, and an L takes more
    // than one convex polygon.
    EXPECT_GT(tile->header->polyCount, 16);
    EXPECT_EQ(polyAt(4.0f, 4.0f, nearest), 0u) << "the box and an agent radius round it are cut out";
    // The box starts at x = 3 and the agent radius of 0.5 moves the cut to 2.5. With the 0.05
    // reach of the search, 2.6 looks no lower than 2.55 and 2.4 no higher than 2.45.
    EXPECT_EQ(polyAt(2.6f, 4.0f, nearest), 0u);
    EXPECT_NE(polyAt(2.4f, 4.0f, nearest), 0u);
    EXPECT_NE(polyAt(0.5f, 0.5f, nearest), 0u);

    // A path from one side of the hole to the other goes round it.
    float start[3], goal[3];
    const dtPolyHandle from = polyAt(1.0f, 4.0f, start), to = polyAt(7.0f, 4.0f, goal);
    ASSERT_NE(from, 0u);
    ASSERT_NE(to, 0u);
    query->beginPathSearch(from, to, start, goal, &filter);
    query->continuePathSearch(10000, nullptr);
    dtPolyHandle path[64];
    int32_t count = 0;
    ASSERT_TRUE(navSucceeded(query->endPathSearch(path, &count, 64)));
    float points[16 * 3];
    uint8_t flags[16];
    dtPolyHandle handles[16];
    int32_t corners = 0;
    // Start and goal are two of the corners, so a third one proves at least one bend.
    query->computeStraightPath(start, goal, path, count, points, flags, handles, &corners, 16);
    EXPECT_GE(corners, 3) << "it bends round the hole";
}

// The 64 x 64 cells already make the 4096 polygons allowed. The cut, about 9.95 to 11.05 on both
// axes, removes one cell but leaves an L in each of its four diagonal neighbours, so the count
// must rise.
TEST_F(CarvedTile, TooManyPolygonsKeepTheSavedTile) {
    load(64, 64.0f);
    const uint8_t* saved = mesh->tileAtIndex(0)->data;
    // The capture has to exist before the carve, or the message would be missed.
    ConsoleCapture console;
    carve(10.5f, 10.5f, 0.05f);
    // The same address shows that the saved block was never swapped out, which equal contents
    // alone would not.
    EXPECT_EQ(mesh->tileAtIndex(0)->data, saved);
    EXPECT_EQ(mesh->tileAtIndex(0)->header->polyCount, 4096);
    const std::string text = console.GetText();
    EXPECT_NE(text.find("NavMesh carving failed. Too many polygons created ("), std::string::npos) << text;
    EXPECT_NE(text.find(" where maximum is 4096)"), std::string::npos) << text;
}

TEST_F(CarvedTile, ATileTooWideForItsGridIsLeftAsItIs) {
    load(1, 20000.0f);
    const uint8_t* saved = mesh->tileAtIndex(0)->data;
    // The box stands in the middle of the only polygon, so a count that stays 1 cannot come from a
    // box that missed the tile.
    carve(10000.0f, 10000.0f, 100.0f);
    EXPECT_EQ(mesh->tileAtIndex(0)->data, saved);
    EXPECT_EQ(mesh->tileAtIndex(0)->header->polyCount, 1);
}

} // namespace
} // namespace Orvex
