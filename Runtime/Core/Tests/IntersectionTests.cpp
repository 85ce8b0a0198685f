/*
 * Checks the overlap, distance and ray tests between boxes, spheres, planes and triangles with
 * small numbers that can be worked out by hand. Boxes are given by centre and half size, and a
 * plane's signed distance to a point is the dot product with its normal plus m_Distance, positive
 * on the side that counts as inside. Many cases sit exactly on a boundary, because the functions
 * differ in whether touching counts. Ray parameters are in units of the direction vector, which
 * need not have length 1.
 */
#include "Runtime/Core/Math/Intersection.h"

#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Math/Sphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// Reaches from -1 to 1 on the three axes.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

Plane MakePlane(const Vector3f& normal, float distance) {
    Plane p;
    p.m_Normal = normal;
    p.m_Distance = distance;
    return p;
}

Ray MakeRay(const Vector3f& origin, const Vector3f& direction) {
    return {origin, direction};
}

TEST(Intersection, SqrDistanceIsZeroOnOrInsideTheBox) {
    struct Case {
        Vector3f point;
        float expected;
    };
    // The last point is 2 outside in x and 1 in y, so 4 + 1 = 5; an axis within the box adds
    // nothing.
    const Case cases[] = {{{0.5f, 0, 0}, 0}, {{1, 1, -1}, 0}, {{2, 0, 0}, 1}, {{-3, 2, 0}, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(SqrDistancePointAABB(c.point, kUnitBox), c.expected);
}

TEST(Intersection, BoxOverlapIsStrictUnlessInclusive) {
    struct Case {
        Vector3f center;
        bool strict, inclusive;
    };
    // At centre 2 the boxes share the face x = 1: no overlap when strict, one when inclusive. At
    // 2.1 a gap of 0.1 remains and both say no.
    const Case cases[] = {
        {{2, 0, 0}, false, true}, {{1.5f, 0.5f, -1}, true, true}, {{0, 2.1f, 0}, false, false}};
    for (const Case& c : cases) {
        const AABB other(c.center, Vector3f(1, 1, 1));
        EXPECT_EQ(IntersectAABBAABB(kUnitBox, other), c.strict);
        EXPECT_EQ(IntersectAABBAABBInclusive(kUnitBox, other), c.inclusive);
    }
    // Comparisons with NaN are false, so the test must ask whether the boxes overlap on an axis;
    // asking whether they are apart would let this box through.
    const AABB notANumber(Vector3f(NAN, 0, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBAABBInclusive(kUnitBox, notANumber));
}

TEST(Intersection, SphereTouchingAFaceDoesNotIntersect) {
    EXPECT_FALSE(IntersectAABBSphere(kUnitBox, {Vector3f(3, 0, 0), 2.0f}));
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, {Vector3f(3, 0, 0), 2.001f}));
}

TEST(Intersection, PlanesRejectOnlyBoxesWhollyBehind) {
    const Plane touching = MakePlane(Vector3f(1, 0, 0), -2.0f);             // far corner on the plane
    const Plane behind = MakePlane(Vector3f(1, 0, 0), -2.5f);               // box behind it
    const Plane straddling = MakePlane(Normalize(Vector3f(1, 1, 0)), 0.5f); // through the box
    EXPECT_TRUE(IntersectAABBPlanes(kUnitBox, &behind, 0));
    // Spans x from 0 to 2, so its far corner gives 2 - 2 = 0 against touching, which keeps it, and
    // 2 - 2.5 = -0.5 against behind, which rejects it.
    const AABB shifted(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBPlanes(shifted, &touching, 1));
    const Plane set[3] = {straddling, touching, behind};
    EXPECT_TRUE(IntersectAABBPlanes(shifted, set, 2));
    EXPECT_FALSE(IntersectAABBPlanes(shifted, set, 3));
}

TEST(Intersection, FrustumKeepsBoxesInsideTheSixPlanes) {
    // The cube |x|, |y|, |z| <= 10 as inward-facing planes.
    Plane cube[6];
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            Vector3f n(0, 0, 0);
            // The normals point inwards: on the x axis, +1 gives x + 10 >= 0 and -1 gives 10 - x
            // >= 0.
            n[axis] = side ? -1.0f : 1.0f;
            cube[axis * 2 + side] = MakePlane(n, 10.0f);
        }
    EXPECT_TRUE(IntersectAABBFrustum(kUnitBox, cube));
    // This box reaches down to y = 9.5 and is kept for that part; the next one ends at z = -10.5,
    // wholly outside.
    EXPECT_TRUE(IntersectAABBFrustum(AABB(Vector3f(0, 10.5f, 0), Vector3f(1, 1, 1)), cube));
    EXPECT_FALSE(IntersectAABBFrustum(AABB(Vector3f(0, 0, -11.5f), Vector3f(1, 1, 1)), cube));
}

TEST(Intersection, MaskedPlanesTestOnlyTheirBits) {
    Plane planes[32];
    for (Plane& p : planes)
        p = MakePlane(Vector3f(0, 1, 0), 5.0f);
    const Plane rejecting = MakePlane(Vector3f(0, 1, 0), -5.0f);
    planes[1] = rejecting;
    EXPECT_TRUE(IntersectAABBPlanesMasked(kUnitBox, planes, 0));
    // 5 selects planes 0 and 2 and skips the rejecting plane 1, which 7 includes.
    EXPECT_TRUE(IntersectAABBPlanesMasked(kUnitBox, planes, 5));
    EXPECT_FALSE(IntersectAABBPlanesMasked(kUnitBox, planes, 7));
    // The top bit ends the walk instead of shifting out into an endless loop.
    EXPECT_TRUE(IntersectAABBPlanesMasked(kUnitBox, planes, 0x80000000u));
    planes[31] = rejecting;
    EXPECT_FALSE(IntersectAABBPlanesMasked(kUnitBox, planes, 0x80000001u));
}

TEST(Intersection, DistanceOutsideIsToTheLeastFarPlane) {
    const Plane planes[3] = {MakePlane(Vector3f(1, 0, 0), -3.0f), MakePlane(Vector3f(0, 1, 0), -1.0f),
                             MakePlane(Vector3f(0, 0, 1), 2.0f)};
    // The origin lies 3 and 1 outside the first two planes and 2 inside the third. The smallest
    // outside distance is returned, and the plane it is inside of does not lower it to 0.
    EXPECT_EQ(DistancePointOutsidePlanes(Vector3f(0, 0, 0), planes, 3), 1.0f);
    EXPECT_EQ(DistancePointOutsidePlanes(Vector3f(0, 0, 0), planes + 2, 1), 0.0f);
    EXPECT_EQ(DistancePointOutsidePlanes(Vector3f(0, 0, 0), planes, 0), 0.0f);
}

TEST(Intersection, RayAgainstBox) {
    float tNear = 99.0f, tFar = 99.0f;
    // The slab from x = -1 to 1 is entered after 4 units and left after 6; at 2 units per t that
    // is 2 and 3.
    ASSERT_TRUE(IntersectRayAABB(MakeRay(Vector3f(-5, 0.5f, 0), Vector3f(2, 0, 0)), kUnitBox, tNear, tFar));
    EXPECT_EQ(tNear, 2.0f);
    EXPECT_EQ(tFar, 3.0f);
    ASSERT_TRUE(IntersectRayAABB(MakeRay(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), kUnitBox, tNear));
    EXPECT_EQ(tNear, -1.0f);

    tNear = tFar = 99.0f;
    EXPECT_FALSE(IntersectRayAABB(MakeRay(Vector3f(0, 0, 5), Vector3f(0, 0, 1)), kUnitBox, tNear, tFar));
    EXPECT_FALSE(IntersectRayAABB(MakeRay(Vector3f(0, 2, -5), Vector3f(0, 0, 1)), kUnitBox, tNear, tFar));
    // Misses leave both outputs as they were.
    EXPECT_EQ(tNear, 99.0f);
    EXPECT_EQ(tFar, 99.0f);
}

TEST(Intersection, RayAgainstTriangleIsTwoSided) {
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    float t = -1.0f;
    ASSERT_TRUE(IntersectRayTriangle(MakeRay(Vector3f(0.25f, 0.25f, 2), Vector3f(0, 0, -1)), a, b, c, t));
    EXPECT_EQ(t, 2.0f);
    ASSERT_TRUE(IntersectRayTriangle(MakeRay(Vector3f(0.25f, 0.25f, -4), Vector3f(0, 0, 2)), a, b, c, t));
    EXPECT_EQ(t, 2.0f);
    ASSERT_TRUE(IntersectRayTriangle(MakeRay(Vector3f(0.25f, 0.25f, 0), Vector3f(0, 0, 1)), a, b, c, t));
    EXPECT_EQ(t, 0.0f);
    EXPECT_FALSE(IntersectRayTriangle(MakeRay(Vector3f(0.25f, 0.25f, 1), Vector3f(0, 0, 1)), a, b, c));
    EXPECT_FALSE(IntersectRayTriangle(MakeRay(Vector3f(0.9f, 0.9f, 1), Vector3f(0, 0, -1)), a, b, c));
    // Grazing rays through (0.25, 0.25, 0): rejected from either side while |det| is below 1e-6.
    struct Grazing {
        float slope;
        bool hits;
    };
    const Grazing grazing[] = {{5e-7f, false}, {-5e-7f, false}, {2e-6f, true}, {-2e-6f, true}};
    for (const Grazing& g : grazing) {
        // The ray reaches z = 0 at t = 0.5, at (0.25, 0.25). With these unit edges |det| equals
        // |slope|, so the slopes fall on either side of 1e-6.
        const Ray ray = MakeRay(Vector3f(-0.25f, 0.25f, -0.5f * g.slope), Vector3f(1, 0, g.slope));
        EXPECT_EQ(IntersectRayTriangle(ray, a, b, c), g.hits) << g.slope;
    }
}

TEST(Intersection, TriangleAreaIsHalfTheCrossLength) {
    EXPECT_EQ(TriangleArea(Vector3f(1, 1, 1), Vector3f(4, 1, 1), Vector3f(1, 5, 1)), 6.0f);
}

TEST(Intersection, RayAgainstPlaneWritesTEvenBehind) {
    const Plane ground = MakePlane(Vector3f(0, 1, 0), -1.0f); // y = 1
    float t = 0.0f;
    EXPECT_TRUE(IntersectRayPlane(MakeRay(Vector3f(0, 5, 0), Vector3f(0, -2, 0)), ground, t));
    EXPECT_EQ(t, 2.0f);
    EXPECT_FALSE(IntersectRayPlane(MakeRay(Vector3f(0, 5, 0), Vector3f(0, 1, 0)), ground, t));
    // The hit would lie behind the origin, so the call answers false but still writes t; a
    // parallel ray, as next, leaves t alone.
    EXPECT_EQ(t, -4.0f);
    t = 7.0f;
    EXPECT_FALSE(IntersectRayPlane(MakeRay(Vector3f(0, 5, 0), Vector3f(1, 0, 0)), ground, t));
    EXPECT_EQ(t, 7.0f);
}

TEST(Intersection, SegmentIncludesBothEnds) {
    const Plane ground = MakePlane(Vector3f(0, 1, 0), -1.0f);
    Vector3f point;
    ASSERT_TRUE(IntersectSegmentPlane(Vector3f(2, 1, 0), Vector3f(2, 3, 0), ground, point));
    EXPECT_EQ(point, Vector3f(2, 1, 0));
    ASSERT_TRUE(IntersectSegmentPlane(Vector3f(2, 3, 0), Vector3f(2, 1, 0), ground, point));
    EXPECT_EQ(point, Vector3f(2, 1, 0));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(2, 3, 0), Vector3f(2, 1.5f, 0), ground, point));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 3, 0), Vector3f(2, 3, 0), ground, point));
}

TEST(Intersection, BoxRecordsAgainstBoxes) {
    // Minimum and maximum are swapped in the first record; both functions must still treat it as
    // the box from 0 to 2.
    BoxRecord records[2] = {{0, MinMaxAABB(Vector3f(2, 2, 2), Vector3f(0, 0, 0))},
                            {0, MinMaxAABB(Vector3f(5, -1, 0), Vector3f(6, 1, 1))}};
    const AABB boxes[2] = {AABB(Vector3f(10, 0, 0), Vector3f(1, 1, 1)),
                           AABB(Vector3f(3, 1, 1), Vector3f(1, 1, 1))};
    EXPECT_TRUE(IntersectBoundsWithAnyAABB(records[0], boxes, 2)); // inverted record, touching box 1
    EXPECT_FALSE(IntersectBoundsWithAnyAABB(records[0], boxes, 1));
    EXPECT_FALSE(IntersectBoundsWithAnyAABB(records[0], boxes, 0));

    const MinMaxAABB bounds = CalculateBoundsOfBoxRecords(records, 2);
    EXPECT_EQ(bounds.m_Min, Vector3f(0, -1, 0));
    EXPECT_EQ(bounds.m_Max, Vector3f(6, 2, 2));
    EXPECT_TRUE(CalculateBoundsOfBoxRecords(records, 0).IsEmpty());
}

} // namespace
} // namespace Orvex
