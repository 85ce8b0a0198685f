/*
 * Checks the vector helpers mainly where their usual formula has no answer: zero, parallel,
 * opposite or very short input. Expected values are worked out by hand, and outputs are preset
 * where a failed call must leave them alone.
 */
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3Utility.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

TEST(Vector3Utility, PerpendicularOfAxesKeepsTheSignOfZero) {
    const Vector3f ofZ = OrthoNormalVectorFast(Vector3f(0, 0, 1));
    ExpectNear(ofZ, Vector3f(0, -1, 0), 0.0f);
    const Vector3f ofX = OrthoNormalVectorFast(Vector3f(1, 0, 0));
    ExpectNear(ofX, Vector3f(0, 1, 0), 0.0f);
    // Negative zero compares equal to zero, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(ofX.x));
}

TEST(Vector3Utility, OrthoNormalizeRepairsDegenerateInput) {
    // A zero normal is replaced by the X axis.
    Vector3f normal(0, 0, 0), tangent(0, 2, 0);
    OrthoNormalize(normal, tangent);
    ExpectNear(normal, Vector3f(1, 0, 0));
    ExpectNear(tangent, Vector3f(0, 1, 0));

    normal = Vector3f(0, 0, 3);
    // A tangent parallel to the normal has nothing left after projection, so a perpendicular is
    // chosen instead.
    tangent = Vector3f(0, 0, 5);
    OrthoNormalize(normal, tangent);
    ExpectNear(normal, Vector3f(0, 0, 1));
    ExpectNear(tangent, OrthoNormalVectorFast(Vector3f(0, 0, 1)));

    normal = Vector3f(0, 2, 0);
    // Removing the part along Y leaves (3, 0, 0), which normalizes to the X axis.
    tangent = Vector3f(3, 3, 0);
    OrthoNormalize(normal, tangent);
    ExpectNear(tangent, Vector3f(1, 0, 0));
}

TEST(Vector3Utility, SlerpTurnsAndBlendsLength) {
    const float half = std::sqrt(0.5f);
    ExpectNear(Vector3Slerp(Vector3f(1, 0, 0), Vector3f(0, 1, 0), 0.5f), Vector3f(half, half, 0));
    // Length goes linearly from 1 to 3 while the direction turns.
    ExpectNear(Vector3Slerp(Vector3f(1, 0, 0), Vector3f(0, 3, 0), 0.5f), Vector3f(2 * half, 2 * half, 0));
    // A third of the quarter turn is 30 degrees, 0.5235988 radians.
    ExpectNear(Vector3Slerp(Vector3f(1, 0, 0), Vector3f(0, 0, 1), 1.0f / 3.0f),
               Vector3f(std::cos(0.5235988f), 0, std::sin(0.5235988f)));
}

// Parallel vectors have no angle between them and a zero vector has no direction, so the plain
// midpoint is expected.
TEST(Vector3Utility, SlerpFallsBackToLinearBlend) {
    ExpectNear(Vector3Slerp(Vector3f(1, 2, 3), Vector3f(2, 4, 6), 0.5f), Vector3f(1.5f, 3, 4.5f));
    ExpectNear(Vector3Slerp(Vector3f(0, 0, 0), Vector3f(2, 4, 6), 0.5f), Vector3f(1, 2, 3));
}

TEST(Vector3Utility, SlerpOfOppositeVectorsTurnsAboutAPerpendicular) {
    // Any axis perpendicular to Z would do, so only the length and the absence of a Z part are
    // checked.
    const Vector3f middle = Vector3Slerp(Vector3f(0, 0, 1), Vector3f(0, 0, -1), 0.5f);
    EXPECT_NEAR(Magnitude(middle), 1.0f, 1e-6f);
    EXPECT_NEAR(middle.z, 0.0f, 1e-6f);
}

TEST(Vector3Utility, RobustNormalizationPicksTheLargestComponent) {
    // Receives one over the length: 1/5 for (3, 4, 0). Input too short to normalize gives the Y
    // axis and 0.
    float inverse = -1;
    ExpectNear(NormalizeRobust(Vector3f(3, 4, 0), inverse), Vector3f(0.6f, 0.8f, 0));
    EXPECT_NEAR(inverse, 0.2f, 1e-7f);
    ExpectNear(NormalizeRobust(Vector3f(0, -4, 3), inverse), Vector3f(0, -0.8f, 0.6f));
    ExpectNear(NormalizeRobust(Vector3f(1e-20f, 0, 0), inverse), Vector3f(0, 1, 0), 0.0f);
    EXPECT_EQ(inverse, 0.0f);

    float scaled, largest;
    ExpectNear(NormalizeRobustScaled(Vector3f(2e10f, 0, -2e10f), scaled, largest),
               Vector3f(std::sqrt(0.5f), 0, -std::sqrt(0.5f)));
    EXPECT_EQ(largest, 2e10f);
}

TEST(Vector3Utility, LookRotationLeavesOutputAloneWhenNoBasis) {
    Quaternionf q(1, 2, 3, 4);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 0, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.w, 4.0f);
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, -1), Vector3f(0, 1, 0), q));
    // A half turn about Y has w = cos(90°) = 0. q and -q are the same rotation, so the sign of y
    // is left open.
    EXPECT_NEAR(std::fabs(q.y), 1.0f, 1e-6f);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);
}

} // namespace
} // namespace Orvex
