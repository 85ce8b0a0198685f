// Runtime/NavMesh/Core/Tests/NavGeometryTests.cpp
#include "Runtime/NavMesh/Core/NavGeometry.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The unit square in the navmesh's winding (interior to the right of each edge in XZ).
const float kSquare[12] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};

// The triangle lies flat at y = 0 with its right angle at a, so the expected points can be read
// off in XZ.
TEST(NavGeometry, ClosestPointOnTriangleByRegion) {
    const float a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 0, 2};
    struct Case { float p[3]; float expected[3]; };
    // In order: above the face, where only y changes; beyond corner b; beyond corner a; beside
    // edge ab; and beyond the slanted edge bc, whose midpoint (1, 0, 1) is nearest to (2, 0, 2).
    const Case cases[] = {
        {{0.5f, 1.0f, 0.5f}, {0.5f, 0.0f, 0.5f}},
        {{3.0f, 0.0f, -1.0f}, {2.0f, 0.0f, 0.0f}},
        {{-1.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, -3.0f}, {1.0f, 0.0f, 0.0f}},
        {{2.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 1.0f}},
    };
    for (const Case& k : cases) {
        float out[3];
        closestPointOnTriangle(out, k.p, a, b, c);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(out[i], k.expected[i]) << k.p[0] << "," << k.p[2];
    }
}

TEST(NavGeometry, ClipsSegmentsToConvexPolygons) {
    float tMin, tMax;
    int entry, exit;
    const float in0[3] = {0.2f, 0, 0.5f}, in1[3] = {0.8f, 0, 0.5f};
    EXPECT_TRUE(clipSegmentToConvexPolygon(in0, in1, kSquare, 4, tMin, tMax, entry, exit));
    EXPECT_EQ(tMin, 0.0f);
    EXPECT_EQ(tMax, 1.0f);
    // The segment ends inside the square, so it leaves through no edge.
    EXPECT_EQ(exit, -1);
    const float out1[3] = {1.8f, 0, 0.5f};
    EXPECT_TRUE(clipSegmentToConvexPolygon(in0, out1, kSquare, 4, tMin, tMax, entry, exit));
    // x runs from 0.2 to 1.8 and meets the side x = 1 at (1 - 0.2) / 1.6 = 0.5. That side is edge
    // 2, from vertex (1, 0, 1) to vertex (1, 0, 0).
    EXPECT_FLOAT_EQ(tMax, 0.5f);
    EXPECT_EQ(exit, 2);
    // Runs along x = -1, parallel to edges 0 and 2 and outside edge 0, so there is no crossing to
    // compute and the answer must come from the side it lies on.
    const float parallel0[3] = {-1.0f, 0, 0.0f}, parallel1[3] = {-1.0f, 0, 1.0f};
    EXPECT_FALSE(clipSegmentToConvexPolygon(parallel0, parallel1, kSquare, 4, tMin, tMax, entry, exit));
}

TEST(NavGeometry, SegmentDistanceAndTriangleHeight) {
    float t = -1.0f;
    const float p[3] = {3, 0, 4}, a[3] = {0, 0, 0};
    // Both ends are the same point, so the segment has no length to divide by: the distance is 3 *
    // 3 + 4 * 4 = 25 and t must be set to 0, not left at -1.
    EXPECT_FLOAT_EQ(segmentDistanceSqrXZ(p, a, a, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
    const float b[3] = {2, 2, 0}, c[3] = {0, 4, 2};
    float height = -1.0f;
    // On edge ab, which counts as inside. The triangle's plane is y = x + 2z, giving height 1
    // here; the point's own y of 9 plays no part.
    const float onEdge[3] = {1, 9, 0};
    EXPECT_TRUE(triangleHeightAt(onEdge, a, b, c, height));
    EXPECT_FLOAT_EQ(height, 1.0f);
    const float outside[3] = {2, 0, 2};
    EXPECT_FALSE(triangleHeightAt(outside, a, b, c, height));
}

TEST(NavGeometry, InsideAndOverlapInXZ) {
    const float inside[3] = {0.5f, 7.0f, 0.5f}, onEdge[3] = {1.0f, 0, 0.5f}, outside[3] = {1.5f, 0, 0.5f};
    EXPECT_TRUE(isInsideConvexPolygonXZ(inside, kSquare, 4));
    EXPECT_TRUE(isInsideConvexPolygonXZ(onEdge, kSquare, 4));
    EXPECT_FALSE(isInsideConvexPolygonXZ(outside, kSquare, 4));
    float shifted[12];
    // Moved by 1 the squares only share the side x = 1, which is no overlap; moved by 0.99 they
    // share a strip 0.01 wide.
    for (float offset : {1.0f, 0.99f}) {
        for (int i = 0; i < 12; ++i)
            shifted[i] = kSquare[i] + (i % 3 == 0 ? offset : 0.0f);
        EXPECT_EQ(convexPolygonsOverlapXZ(kSquare, 4, shifted, 4), offset < 1.0f) << offset;
    }
    float distances[4], fractions[4];
    EXPECT_TRUE(polygonContainsWithEdgeDistances(inside, kSquare, 4, distances, fractions));
    // Distances are squared: x = 0.5 is 0.5 from edge 2 at x = 1, hence 0.25.
    EXPECT_FLOAT_EQ(distances[2], 0.25f);
}

TEST(NavGeometry, BoundsExitSides) {
    const float minimum[3] = {0, 0, 0}, maximum[3] = {1, 1, 1};
    struct Case { float x, z; uint8_t side; };
    // Sides go round in eighths from +x towards +z: even numbers lie straight off a side of the
    // box, odd ones off a corner, and 255 is inside.
    const Case cases[] = {{0.5f, 0.5f, 255}, {2, 0.5f, 0}, {2, 2, 1}, {0.5f, 2, 2}, {-1, 2, 3},
                          {-1, 0.5f, 4},     {-1, -1, 5},  {0.5f, -1, 6}, {2, -1, 7}};
    for (const Case& c : cases) {
        const float p[3] = {c.x, 0, c.z};
        EXPECT_EQ(boundsExitSide(p, minimum, maximum), c.side) << c.x << "," << c.z;
    }
}

} // namespace
} // namespace Orvex
