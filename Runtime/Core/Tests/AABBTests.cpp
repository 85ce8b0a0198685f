/*
 * Checks the box types against corner values worked out by hand, and the box transforms against
 * each other. Most cases start from kBox, whose uneven centre and extents make a swapped axis show
 * up. Comparisons are exact where the arithmetic is exact in float or where two results must be
 * identical, and go through ExpectNear where rotation brings rounding.
 */
#include "Runtime/Core/Math/AABB.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

constexpr float kInf = HUGE_VALF;

// Centre and half-size, so the box spans (0.5, 1, 1) to (1.5, 3, 5).
const AABB kBox(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 2));

TEST(AABB, CornerOrdersDifferAtTwoThreeAndSixSeven) {
    Vector3f bits[8], ring[8];
    GetAABBCorners(kBox, bits);
    GetMinMaxAABBCorners(MinMaxAABB(kBox.GetMin(), kBox.GetMax()), ring);
    const Vector3f expectedBits[8] = {{0.5f, 1, 1}, {1.5f, 1, 1}, {0.5f, 3, 1}, {1.5f, 3, 1},
                                      {0.5f, 1, 5}, {1.5f, 1, 5}, {0.5f, 3, 5}, {1.5f, 3, 5}};
    // In the first order bit 0 of the index picks x, bit 1 y and bit 2 z. The ring order walks
    // round each z face instead, so its corner 2 is corner 3 of the first, (1.5, 3, 1).
    const int ringFromBits[8] = {0, 1, 3, 2, 4, 5, 7, 6};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(bits[k], expectedBits[k]) << k;
        EXPECT_EQ(ring[k], expectedBits[ringFromBits[k]]) << k;
    }
}

TEST(AABB, InsideIncludesFacesAndEncapsulateGrows) {
    EXPECT_TRUE(kBox.IsInside(Vector3f(1.5f, 3, 5)));
    EXPECT_FALSE(kBox.IsInside(Vector3f(1.5f, 3.001f, 5)));
    // Not-a-number fails every outside test.
    EXPECT_TRUE(kBox.IsInside(Vector3f(NAN, 2, 3)));

    AABB box = kBox;
    // x now runs from 0.5 to 3.5, which gives centre 2 and extent 1.5; y and z already held the
    // point.
    box.Encapsulate(Vector3f(3.5f, 2, 3));
    ExpectNear(box.m_Center, Vector3f(2, 2, 3), 0.0f);
    ExpectNear(box.m_Extent, Vector3f(1.5f, 1, 2), 0.0f);
}

TEST(MinMaxAABB, EmptyWhenEitherCornerIsTheMarker) {
    EXPECT_TRUE(MinMaxAABB().IsEmpty());
    EXPECT_TRUE(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(-kInf, -kInf, -kInf)).IsEmpty());
    EXPECT_TRUE(MinMaxAABB(Vector3f(kInf, kInf, kInf), Vector3f(1, 1, 1)).IsEmpty());
    // Two infinite components are not enough: a corner marks the box empty when all three are
    // infinite.
    EXPECT_FALSE(MinMaxAABB(Vector3f(kInf, kInf, 0), Vector3f(-kInf, -kInf, 1)).IsEmpty());
}

TEST(MinMaxAABB, MergeSkipsEmptyBoxesAndTakesBothCornersOfTheSecond) {
    const MinMaxAABB empty;
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const MinMaxAABB b(Vector3f(-1, 2, 0.5f), Vector3f(0.5f, 3, 0.75f));
    // Its min lies above its max. Merged with an empty box it comes out as 4 to 5, which shows
    // that both of its corners enter the min and the max, rather than the box being copied.
    const MinMaxAABB inverted(Vector3f(5, 5, 5), Vector3f(4, 4, 4));
    struct Case {
        MinMaxAABB a, b;
        Vector3f min, max;
    };
    const Case cases[] = {
        {empty, b, b.m_Min, b.m_Max},
        {a, empty, a.m_Min, a.m_Max},
        {empty, empty, Vector3f::infinity, -Vector3f::infinity},
        {a, b, {-1, 0, 0}, {1, 3, 1}},
        {empty, inverted, {4, 4, 4}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        const MinMaxAABB merged = MergeMinMaxBounds(c.a, c.b);
        EXPECT_EQ(merged.m_Min, c.min);
        EXPECT_EQ(merged.m_Max, c.max);
    }
}

TEST(AABB, TransformsAgreeAndIgnoreTheBottomRow) {
    Matrix4x4f m;
    m.SetTR(Vector3f(10, -5, 2), Normalize(Quaternionf(0.3f, -0.2f, 0.5f, 0.7f)));
    AABB direct, byCorners;
    TransformAABB(kBox, m, direct);
    TransformAABBByCorners(kBox, m, byCorners);
    ExpectNear(direct.m_Center, byCorners.m_Center);
    ExpectNear(direct.m_Extent, byCorners.m_Extent);

    // The changed bottom row would alter the result if a transform divided by w, so the centres
    // must stay exactly equal.
    Matrix4x4f projective = m;
    projective.Get(3, 0) = 0.5f;
    projective.Get(3, 3) = 4.0f;
    AABB fromProjective;
    TransformAABB(kBox, projective, fromProjective);
    EXPECT_EQ(fromProjective.m_Center, direct.m_Center);
    TransformAABBByCorners(kBox, projective, fromProjective);
    EXPECT_EQ(fromProjective.m_Center, byCorners.m_Center);
}

TEST(AABB, TransformOfAQuarterTurnSwapsExtents) {
    Matrix4x4f m;
    m.SetTR(Vector3f(1, 0, 0), Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    AABB out;
    TransformAABB(kBox, m, out);
    // A quarter turn about z takes (x, y) to (-y, x): the centre (1, 2, 3) becomes (-2, 1, 3),
    // then moves by 1 in x.
    ExpectNear(out.m_Center, Vector3f(-1, 1, 3));
    ExpectNear(out.m_Extent, Vector3f(1, 0.5f, 2));
}

TEST(AABB, PoseTransformMatchesMatrixAndInverseUndoesIt) {
    const Vector3f position(3, 4, -1);
    const Quaternionf rotation = Normalize(Quaternionf(-0.1f, 0.6f, 0.2f, 0.75f));
    Matrix4x4f m;
    m.SetTR(position, rotation);
    AABB byPose, byMatrix, back;
    TransformAABBByPose(kBox, position, rotation, byPose);
    TransformAABB(kBox, m, byMatrix);
    ExpectNear(byPose.m_Center, byMatrix.m_Center);
    ExpectNear(byPose.m_Extent, byMatrix.m_Extent);
    InverseTransformAABBByPose(byPose, position, rotation, back);
    // The extent is left out because each axis-aligned fit round a turned box enlarges it, so the
    // round trip restores just the centre.
    ExpectNear(back.m_Center, kBox.m_Center);
}

} // namespace
} // namespace Orvex
