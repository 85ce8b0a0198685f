// Runtime/NavMesh/Carving/Tests/CarveMeshTests.cpp
#include "Runtime/NavMesh/Carving/CarveMesh.h"
#include "Runtime/NavMesh/Carving/PolygonCutting.h"
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// Carves small flat meshes whose remaining area can be worked out by hand, then checks area,
// winding and carved marks. Most cases build squares, cut them with box-shaped hulls and measure
// the result through one shared summary. The others cover edge links, which are read after Finish,
// the welding of vertices on the grid, the tolerance of plane tests and the limit on vertices.
constexpr float kGridValue = 4.0f / 16384.0f;

// An axis-aligned box as the six planes of a hull: inside where min <= v <= max.
CarveHull boxHull(const Vector3f& min, const Vector3f& max) {
    CarveHull hull;
    const float lows[3] = {min.x, min.y, min.z}, highs[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The distance is min - v for the low plane and v - max for the high one, both <= 0
        // inside: with min 1, v = 3 gives -2.
        CarveHull::Plane low{{0, 0, 0}, lows[axis]}, high{{0, 0, 0}, -highs[axis]};
        low.n[axis] = -1.0f;
        high.n[axis] = 1.0f;
        hull.planes[hull.planeCount++] = low;
        hull.planes[hull.planeCount++] = high;
    }
    return hull;
}

// A square of x and z from `lo` to `hi`, wound as tile polygons are.
void addSquare(CarveMesh& mesh, float lo, float hi, int32_t source = 0) {
    // Starting along +z gives the positive winding: for 0 to 4, the first three corners have a
    // CornerWinding of 16.
    const Vector3f corners[4] = {{lo, 0, lo}, {lo, 0, hi}, {hi, 0, hi}, {hi, 0, lo}};
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(mesh.AddPolygon(corners, 4, source, false));
}

// The flags start true, so a mesh without polygons counts as convex and carved; the area or the
// polygon count has to rule that out.
struct MeshShape {
    float area = 0.0f;
    bool convex = true;
    bool carved = true;
    int32_t maxVertices = 0;
};

// Summed XZ area of the polygons, and whether every corner keeps the tile winding.
MeshShape shapeOf(const CarveMesh& mesh) {
    MeshShape shape;
    for (const CarvePolygon& polygon : mesh.GetPolygons()) {
        Vector3f p[CarvePolygon::kMaxVertices];
        const int32_t n = mesh.GetPolygonVertices(polygon, p);
        float twice = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            const Vector3f& a = p[i];
            const Vector3f& b = p[(i + 1) % n];
            // Positive for the tile winding: the square from 0 to 4 adds 0 + 16 + 16 + 0 = 32, an
            // area of 16. Overlapping pieces would count twice and show up as too much area.
            twice += a.z * b.x - a.x * b.z;
            if (!(CornerWinding(p[(i + n - 1) % n], a, b) > 0.0f))
                shape.convex = false;
        }
        shape.area += 0.5f * twice;
        shape.carved = shape.carved && polygon.carved == 1;
        shape.maxVertices = std::max(shape.maxVertices, n);
    }
    return shape;
}

TEST(CarveMesh, CuttingAStripLeavesBothSidesAsConvexPieces) {
    CarveMesh mesh(kGridValue);
    addSquare(mesh, 0.0f, 4.0f);
    // The strip overshoots the square in z, so it cuts right through and leaves two sides of 1 by
    // 4, an area of 8.
    const CarveHull strip = boxHull(Vector3f(1, -1, -1), Vector3f(3, 1, 5));
    ASSERT_TRUE(mesh.Carve(&strip, 1));
    const MeshShape shape = shapeOf(mesh);
    EXPECT_NEAR(shape.area, 8.0f, 1e-4f);
    EXPECT_TRUE(shape.convex);
    EXPECT_TRUE(shape.carved);
    EXPECT_LE(shape.maxVertices, 6);
    for (const Vector3f& v : mesh.GetVertices())
        EXPECT_FALSE(v.x > 1.001f && v.x < 2.999f) << "no vertex inside the strip: " << v.x;
}

TEST(CarveMesh, AHullOverTheWholePolygonLeavesAHole) {
    CarveMesh mesh(kGridValue);
    addSquare(mesh, 0.0f, 4.0f);
    const CarveHull all = boxHull(Vector3f(-1, -1, -1), Vector3f(5, 1, 5));
    // Carve reports a change even though no piece is left.
    EXPECT_TRUE(mesh.Carve(&all, 1));
    EXPECT_EQ(mesh.GetPolygons().size(), 0u);
}

TEST(CarveMesh, AHullBesideThePolygonCutsNothing) {
    CarveMesh mesh(kGridValue);
    addSquare(mesh, 0.0f, 4.0f);
    const CarveHull beside = boxHull(Vector3f(5, -1, 0), Vector3f(6, 1, 4));
    // With a gap of 1 in x nothing is cut, so the polygon must also stay unmarked.
    EXPECT_FALSE(mesh.Carve(&beside, 1));
    ASSERT_EQ(mesh.GetPolygons().size(), 1u);
    EXPECT_EQ(mesh.GetPolygons()[0].carved, 0);
}

TEST(CarveMesh, AHullTouchingOneCornerGivesTheWholePolygonBackCarved) {
    CarveMesh mesh(kGridValue);
    addSquare(mesh, 0.0f, 4.0f);
    // Only the point (4, 4) is shared. Of the fan's four triangles, the two on edges through that
    // point collapse; the other two meet along the diagonal and merge into the square again.
    const CarveHull corner = boxHull(Vector3f(4, -1, 4), Vector3f(6, 1, 6));
    ASSERT_TRUE(mesh.Carve(&corner, 1));
    const MeshShape shape = shapeOf(mesh);
    EXPECT_NEAR(shape.area, 16.0f, 1e-4f);
    EXPECT_TRUE(shape.carved);
    EXPECT_EQ(mesh.GetPolygons().size(), 1u) << "the fan merges back into one polygon";
}

TEST(CarveMesh, CarvesAHoleInALoadedTileAndLinksThePieces) {
    NavMeshPtr navMesh = LoadGridMesh(1, 1, 2, 4.0f);
    ASSERT_TRUE(navMesh != nullptr);
    CarveMesh mesh(kGridValue);
    // Passing the tile's centre makes the vertices relative to it, so the hull around the origin
    // below hits the middle of the tile.
    ASSERT_TRUE(mesh.LoadTile(navMesh->tileAtIndex(0), Vector3f(2.0f, 0.0f, 2.0f)));
    EXPECT_EQ(mesh.GetVertices().size(), 9u);
    EXPECT_NEAR(shapeOf(mesh).area, 16.0f, 1e-4f);
    const CarveHull middle = boxHull(Vector3f(-0.5f, -1, -0.5f), Vector3f(0.5f, 1, 0.5f));
    ASSERT_TRUE(mesh.Carve(&middle, 1));
    mesh.Finish();
    const MeshShape shape = shapeOf(mesh);
    // The 4 by 4 tile loses a hole of 1 by 1: 16 - 1 = 15.
    EXPECT_NEAR(shape.area, 15.0f, 1e-3f);
    EXPECT_TRUE(shape.convex);
    // A shared edge is counted once from each side, so an odd total would mean a link without its
    // counterpart.
    int32_t linked = 0;
    for (const CarvePolygon& polygon : mesh.GetPolygons())
        for (int32_t e = 0; e < polygon.vertexCount; ++e)
            linked += polygon.neighbours[e] != 0 ? 1 : 0;
    EXPECT_GT(linked, 0);
    EXPECT_EQ(linked % 2, 0) << "links come in pairs";
}

TEST(CarveMesh, LinksSharedEdgesButNotTJunctions) {
    CarveMesh mesh(kGridValue);
    addSquare(mesh, 0.0f, 2.0f);
    // Beside it along +x: one square over its whole edge, and past that two halves against one edge.
    const Vector3f next[4] = {{2, 0, 0}, {2, 0, 2}, {4, 0, 2}, {4, 0, 0}};
    const Vector3f lowHalf[4] = {{4, 0, 0}, {4, 0, 1}, {5, 0, 1}, {5, 0, 0}};
    const Vector3f highHalf[4] = {{4, 0, 1}, {4, 0, 2}, {5, 0, 2}, {5, 0, 1}};
    // Polygon indices follow the order of adding: 0 is the first square, 1 its neighbour, 2 and 3
    // the halves.
    for (const Vector3f* square : {next, lowHalf, highHalf})
        ASSERT_TRUE(mesh.AddPolygon(square, 4, 0, false));
    mesh.Finish();
    const auto& polygons = mesh.GetPolygons();
    auto linksOf = [&](size_t p) {
        int32_t links = 0;
        for (int32_t e = 0; e < polygons[p].vertexCount; ++e)
            links += polygons[p].neighbours[e] != 0 ? 1 : 0;
        return links;
    };
    EXPECT_EQ(linksOf(0), 1);
    // The long edge runs from z = 0 to 2, the halves' edges from 0 to 1 and from 1 to 2, so no
    // pair has the same two ends.
    EXPECT_EQ(linksOf(1), 1) << "its edge against the two halves is a T-junction";
    EXPECT_EQ(linksOf(2), 1) << "the halves only see each other";
    EXPECT_EQ(linksOf(3), 1);
}

TEST(CarveMesh, WeldsPointsOnTheSameGridPointOnly) {
    CarveMesh mesh(kGridValue);
    const float q = mesh.GetGridStep();
    uint16_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(mesh.AddVertex(Vector3f(1.0f, 0.0f, 1.0f), a));
    // 1.0 is a grid point, so offsets of 0.4 steps round back to it, while 0.6 steps round to the
    // next one.
    ASSERT_TRUE(mesh.AddVertex(Vector3f(1.0f + 0.4f * q, 0.0f, 1.0f - 0.4f * q), b));
    ASSERT_TRUE(mesh.AddVertex(Vector3f(1.0f + 0.6f * q, 0.0f, 1.0f), c));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Exact comparison works because both sides are powers of two.
    EXPECT_EQ(q, 1.0f / 4096.0f);
}

TEST(CarveMesh, APlaneWithinOneGridStepOfAVertexPassesThroughIt) {
    const PolygonCutting cutting(1.0f / 4096.0f);
    CutPolygon triangle;
    triangle.points[0] = Vector3f(0, 0, 0);
    triangle.points[1] = Vector3f(0, 0, 1);
    // This vertex is 0.4 grid steps beyond the plane x = 1, so its distance becomes 0. The split
    // then keeps all three corners and adds no crossing point.
    triangle.points[2] = Vector3f(1.0f + 0.4f / 4096.0f, 0, 0);
    triangle.count = 3;
    const CarveHull::Plane belowOne{{1, 0, 0}, -1.0f};
    EXPECT_EQ(cutting.ClipPolygonToPlane(triangle, belowOne, 0), 0) << "the far vertex lies on the plane";
    EXPECT_EQ(triangle.count, 3);
    const CarveHull::Plane belowTwo{{1, 0, 0}, -2.0f};
    // Against x = 2 all distances are clearly negative, the case that leaves the polygon
    // untouched.
    EXPECT_EQ(cutting.ClipPolygonToPlane(triangle, belowTwo, 0), -1);
}

TEST(CarveMesh, RefusesMoreVerticesThanSixteenBitIndicesHold) {
    CarveMesh mesh(kGridValue);
    // Rows of 256 points 0.01 apart, about 41 grid steps, so no two fall on the same grid point.
    for (int32_t i = 0; i < CarveMesh::kMaxVertices; ++i)
        ASSERT_TRUE(mesh.AppendVertex(Vector3f(float(i % 256) * 0.01f, 0.0f, float(i / 256) * 0.01f))) << i;
    // Reaching the limit does not set the flag; the refused vertex below does.
    EXPECT_FALSE(mesh.HasTooManyVertices());
    uint16_t index = 0;
    // This point lies far from all stored ones, so it cannot be welded and would need a new entry.
    EXPECT_FALSE(mesh.AddVertex(Vector3f(-7.0f, 0.0f, -7.0f), index));
    EXPECT_TRUE(mesh.HasTooManyVertices());
    EXPECT_EQ(mesh.GetVertices().size(), size_t(CarveMesh::kMaxVertices));
    EXPECT_TRUE(mesh.AddVertex(Vector3f(0.0f, 0.0f, 0.0f), index)) << "an existing vertex is still found";
    // The origin was the first point appended, hence index 0.
    EXPECT_EQ(index, 0);
}

} // namespace
} // namespace Orvex
