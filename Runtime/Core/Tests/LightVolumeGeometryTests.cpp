/*
 * Checks polygon clipping, frustum corners and bounds, bounding spheres and the frustum hull
 * against hand-computed values or a second, simpler calculation. Clip returns the clipper's counts
 * and both point buffers by value, so the clipping tests compare plain data. For the hull,
 * FacePlanes turns corner sets into inward half-spaces, BruteForceVertices intersects them in
 * threes, and Contains matches the two vertex sets with a tolerance. The code relies on a
 * default-constructed Vector3f being zero, both as the start of a sum and as the mark of an
 * unwritten slot.
 */
#include "Runtime/Core/Math/LightVolumeGeometry.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// Normal +z and distance 0, so a point's signed distance to this plane is simply its z.
const Plane kFrontOfZ = {{0, 0, 1}, 0};

struct Clipped {
    bool result;
    uint8_t count = 0;
    uint8_t planePointCount = 0;
    Vector3f points[16];
    Vector3f planePoints[16];
};

// A capacity below 16 narrows just the work area handed to the clipper, while the buffer behind it
// keeps its 16 slots, so a test can look past the limit. It must not exceed 16, the real size of
// points.
Clipped Clip(std::vector<Vector3f> polygon, const Plane& plane, int capacity = 16) {
    Clipped c;
    ClipArea out{c.points, capacity}, planePoints{c.planePoints, 16};
    c.result = ClipPolygonAgainstPlane(static_cast<int>(polygon.size()), polygon.data(), plane, c.count, out,
                                       c.planePointCount, planePoints);
    return c;
}

TEST(PolygonClipping, KeepsDropsAndCutsPolygons) {
    const Clipped front = Clip({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, kFrontOfZ);
    ASSERT_TRUE(front.result);
    ASSERT_EQ(front.count, 3);
    // The order is part of the check: the output starts with the second input vertex and ends with
    // the first.
    ExpectNear(front.points[0], {1, 0, 1});
    ExpectNear(front.points[1], {0, 1, 1});
    ExpectNear(front.points[2], {0, 0, 1});

    const Clipped behind = Clip({{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}, kFrontOfZ);
    EXPECT_FALSE(behind.result);
    EXPECT_EQ(behind.count, 0);
    EXPECT_FALSE(Clip({{0, 0, 1}, {1, 0, 1}}, kFrontOfZ).result);

    // A vertex at distance 0 counts as in front and is kept as it is, without being reported as a
    // cut point.
    const Clipped touching = Clip({{0, 0, 0}, {1, 0, 1}, {0, 1, 1}}, kFrontOfZ);
    EXPECT_EQ(touching.count, 3);
    EXPECT_EQ(touching.planePointCount, 0);

    // One vertex behind: the triangle becomes a quadrilateral with two cut points.
    const Clipped cut = Clip({{0, 0, -1}, {2, 0, 1}, {0, 2, 1}}, kFrontOfZ);
    // Distances -1 and 1 put each cut halfway along its edge: (0, 0, -1) to (2, 0, 1) gives (1, 0,
    // 0). Two kept vertices and two cuts make 4.
    ASSERT_EQ(cut.count, 4);
    ASSERT_EQ(cut.planePointCount, 2);
    ExpectNear(cut.planePoints[0], {1, 0, 0});
    ExpectNear(cut.planePoints[1], {0, 1, 0});
}

TEST(PolygonClipping, ResultsAreCutOffAtTheirWorkArea) {
    ConsoleCapture console;
    const Clipped c = Clip({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {-1, 0.5f, 1}}, kFrontOfZ, 3);
    // Five vertices in front meet room for three. Slot 3 still holds its default zero, which shows
    // that it was not written.
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.points[3], Vector3f::zero);
    EXPECT_NE(console.GetText().find("cut off at the capacity"), std::string::npos);

    // More polygons than the projected-bounds work area holds.
    std::vector<Vector3f> points;
    std::vector<uint8_t> counts;
    for (int i = 0; i < 100; ++i) {
        points.insert(points.end(), {{0, 0, 1}, {0.5f, 0, 1}, {0, 0.5f, 1}});
        counts.push_back(3);
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    MinMaxAABB bounds;
    console.Clear();
    CalculateClippedProjectedBounds(points.data(), counts.data(), 100, kFrontOfZ, identity, bounds);
    EXPECT_NE(console.GetText().find("cut off at the capacity"), std::string::npos);
    // The triangles are identical, so the bounds come out the same however many of them fitted.
    ExpectNear(bounds.m_Max, {0.5f, 0.5f, 1});
}

TEST(FrustumGeometry, CornersSlicesAndSpotPyramid) {
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(identity, corners);
    ExpectNear(corners[0], {-1, -1, -1});
    ExpectNear(corners[2], {1, 1, -1});
    ExpectNear(corners[7], {-1, 1, 1});

    Vector3f same[8];
    InterpolateFrustumCorners(corners, 0.0f, 1.0f, same);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(same[i], corners[i]);

    Matrix4x4f light;
    light.SetTranslate({1, 2, 3});
    Vector3f pyramid[5];
    // The base lies 4 along z from the apex and reaches 2 to each side in x and y: (1 - 2, 2 - 2,
    // 3 + 4) = (-1, 0, 7).
    GetSpotLightPyramid(4.0f, 2.0f, light, pyramid);
    ExpectNear(pyramid[0], {1, 2, 3});
    ExpectNear(pyramid[1], {-1, 0, 7});
    ExpectNear(pyramid[3], {3, 4, 7});
}

TEST(FrustumGeometry, ViewCoveringVolumeProjectsToTheWholeScreen) {
    const Vector3f quad[4] = {{-5, -5, 1}, {5, -5, 1}, {5, 5, 1}, {-5, 5, 1}};
    const uint8_t counts[1] = {4};
    Matrix4x4f identity;
    identity.SetIdentity();
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(quad, counts, 1, kFrontOfZ, identity, bounds);
    EXPECT_EQ(bounds.m_Min.x, -1.0f);
    EXPECT_EQ(bounds.m_Min.y, -1.0f);
    EXPECT_EQ(bounds.m_Max.x, 1.0f);
    EXPECT_EQ(bounds.m_Max.y, 1.0f);
    EXPECT_EQ(bounds.m_Max.z, 1.0f);
}

TEST(FrustumGeometry, BoundingSphereOfTheCubeIsItsCircumsphere) {
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(identity, corners);
    Vector3f centre;
    float radius;
    FrustumCornersBoundingSphere(corners, centre, radius);
    ExpectNear(centre, {0, 0, 0});
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-5f);

    const Vector3f flat[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // Four points in one plane fix no single sphere, which shows up as a non-finite centre or
    // radius.
    CircumsphereOfFourPoints(flat, centre, radius);
    EXPECT_FALSE(std::isfinite(centre.x) && std::isfinite(radius));
}

// The corners of a box-shaped frustum from lo to hi.
void BoxCorners(const Vector3f& lo, const Vector3f& hi, Vector3f corners[8]) {
    GetMinMaxAABBCorners(MinMaxAABB(lo, hi), corners);
}

// Half-spaces of a convex body, normals inward.
std::vector<Plane> FacePlanes(const Vector3f corners[8]) {
    // Three corner indices per face, enough to fix its plane. Frustum and box corners both go
    // through this table, so the two corner functions must number their corners alike.
    constexpr int kFaces[6][3] = {{0, 1, 2}, {7, 6, 5}, {0, 3, 7}, {1, 5, 6}, {4, 5, 1}, {6, 7, 3}};
    Vector3f centroid;
    for (int i = 0; i < 8; ++i)
        centroid += corners[i] * 0.125f;
    std::vector<Plane> planes;
    for (const auto& f : kFaces) {
        Vector3f n = Cross(corners[f[1]] - corners[f[0]], corners[f[2]] - corners[f[0]]);
        float d = -Dot(n, corners[f[0]]);
        // The centroid lies inside a convex body, so a negative value means the normal points
        // outward. Flipping n and d together keeps the same plane and makes the winding in kFaces
        // irrelevant.
        if (Dot(n, centroid) + d < 0) {
            n = -n;
            d = -d;
        }
        planes.push_back({n, d});
    }
    return planes;
}

// Every point where three of the planes meet inside all of them: the vertices of the body.
std::vector<Vector3f> BruteForceVertices(const std::vector<Plane>& planes) {
    std::vector<Vector3f> vertices;
    for (size_t i = 0; i < planes.size(); ++i)
        for (size_t j = i + 1; j < planes.size(); ++j)
            for (size_t k = j + 1; k < planes.size(); ++k) {
                const Vector3f &a = planes[i].m_Normal, &b = planes[j].m_Normal, &c = planes[k].m_Normal;
                const float det = Dot(a, Cross(b, c));
                // Parallel planes, such as opposite box faces, give a determinant of 0 and no
                // single meeting point.
                if (std::fabs(det) < 1e-6f)
                    continue;
                // Cramer's rule for Dot(n, p) = -d on the three planes.
                const Vector3f p = (Cross(b, c) * -planes[i].m_Distance + Cross(c, a) * -planes[j].m_Distance +
                                    Cross(a, b) * -planes[k].m_Distance) /
                                   det;
                bool inside = true;
                // p sits on three of these planes itself, so rounding may put it slightly outside
                // them; a strict test against 0 could lose real vertices.
                for (const Plane& plane : planes)
                    inside = inside && plane.GetDistanceToPoint(p) >= -1e-4f;
                if (inside)
                    vertices.push_back(p);
            }
    return vertices;
}

bool Contains(const std::vector<Vector3f>& points, const Vector3f& p) {
    for (const Vector3f& q : points)
        if (SqrMagnitude(q - p) < 1e-6f)
            return true;
    return false;
}

TEST(FrustumHull, MatchesABruteForceClipOfTheSameFrustum) {
    // A perspective frustum looking down -z, cut by a box that takes off its near tip and one side.
    Matrix4x4f projection, inverse;
    projection.SetPerspective(60.0f, 1.5f, 1.0f, 10.0f);
    ASSERT_TRUE(InvertMatrix4x4Full(projection, inverse));
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(inverse, corners);
    const MinMaxAABB box({-3, -2, -6}, {2, 5, -2});
    DynamicArray<Vector3f> hull;
    CalculateFrustumHullInBox(corners, {0, 0, 1}, box, hull);
    ASSERT_GT(hull.size(), 0u);

    Vector3f boxCorners[8];
    BoxCorners(box.m_Min, box.m_Max, boxCorners);
    std::vector<Plane> planes = FacePlanes(corners);
    const std::vector<Plane> boxPlanes = FacePlanes(boxCorners);
    planes.insert(planes.end(), boxPlanes.begin(), boxPlanes.end());
    const std::vector<Vector3f> expected = BruteForceVertices(planes);
    ASSERT_GE(expected.size(), 4u);

    std::vector<Vector3f> hullVertices;
    for (size_t i = 0; i < hull.size(); ++i)
        hullVertices.push_back(hull[i]);
    for (const Vector3f& p : hullVertices) {
        // Each point is a vertex of the intersection or an exit point on the box's far side.
        const bool onBody = Contains(expected, p);
        // With the direction +z the exit points land on the box's low z face, here z = -6.
        const bool exit = std::fabs(p.z - box.m_Min.z) < 1e-4f;
        EXPECT_TRUE(onBody || exit) << p.x << " " << p.y << " " << p.z;
    }
    for (const Vector3f& v : expected)
        EXPECT_TRUE(Contains(hullVertices, v)) << v.x << " " << v.y << " " << v.z;
}

TEST(FrustumHull, InsideGivesEveryFaceVertexAndItsExitOutsideLeavesTheList) {
    Vector3f corners[8];
    BoxCorners({-1, -1, -1}, {1, 1, 1}, corners);
    const MinMaxAABB box({-4, -4, -4}, {4, 4, 4});
    DynamicArray<Vector3f> hull;
    CalculateFrustumHullInBox(corners, {0, 0, 1}, box, hull);
    // Six faces of four vertices make 24, and each is followed by its exit point: 48 entries,
    // vertices at even and exits at odd indices.
    ASSERT_EQ(hull.size(), 48u);
    for (size_t i = 0; i < hull.size(); i += 2) {
        EXPECT_EQ(hull[i + 1].x, hull[i].x);
        EXPECT_EQ(hull[i + 1].z, -4.0f);
    }

    // With no overlap the output is neither filled nor cleared, so earlier content survives the
    // call.
    DynamicArray<Vector3f> untouched;
    untouched.push_back({7, 7, 7});
    CalculateFrustumHullInBox(corners, {0, 0, 1}, MinMaxAABB({5, 5, 5}, {6, 6, 6}), untouched);
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(untouched[0], Vector3f(7, 7, 7));
}

} // namespace
} // namespace Orvex
