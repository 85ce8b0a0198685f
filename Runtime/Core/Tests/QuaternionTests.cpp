/*
 * Checks quaternion conversions to and from Euler angles and matrices, then interpolation and
 * angle measurement, against fixed numbers. Angles are in radians and components are given in the
 * order x, y, z, w. Several tests go through a conversion and back, so a failure may lie in either
 * direction.
 */
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

constexpr float kHalfPi = 1.5707964f;

// Compares component by component, so q and -q count as different although they describe the same
// rotation.
void ExpectNear(const Quaternionf& actual, const Quaternionf& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// The z angle comes back as 2π - 1.1 = 5.18319, because the conversion returns negative angles a
// full turn higher.
TEST(Quaternion, EulerAnglesRotateAboutZThenXThenY) {
    const Quaternionf q = EulerToQuaternion(Vector3f(0.3f, 0.7f, -1.1f));
    ExpectNear(q, Quaternionf(-0.05754f, 0.36242f, -0.52917f, 0.76506f), 2e-5f);
    ExpectNear(QuaternionToEuler(q), Vector3f(0.3f, 0.7f, 5.18319f), 2e-5f);
}

// With x at a quarter turn, y and z rotate about the same axis and only their difference matters.
// The result puts it all in y, 0.3 - 0.2 = 0.1, with z at zero. MatrixToEuler returns false for
// this case and true for ordinary angles.
TEST(Quaternion, GimbalCaseFoldsZIntoY) {
    const Vector3f angles = QuaternionToEuler(EulerToQuaternion(Vector3f(kHalfPi, 0.3f, 0.2f)));
    ExpectNear(angles, Vector3f(kHalfPi, 0.1f, 0.0f), 1e-4f);

    Matrix3x3f m;
    QuaternionToMatrix3x3(EulerToQuaternion(Vector3f(kHalfPi, 0.3f, 0.2f)), m);
    Vector3f flagged;
    EXPECT_FALSE(MatrixToEuler(m, flagged));
    QuaternionToMatrix3x3(EulerToQuaternion(Vector3f(0.2f, 0.3f, 0.4f)), m);
    EXPECT_TRUE(MatrixToEuler(m, flagged));
}

TEST(Quaternion, EulerAnglesComeBackInTheFoldedRange) {
    // -0.5 comes back as 2π - 0.5; the upward gimbal case gives 3π/2.
    ExpectNear(QuaternionToEuler(EulerToQuaternion(Vector3f(-0.5f, -0.25f, 0.0f))),
               Vector3f(5.7831855f, 6.0331855f, 0.0f), 2e-5f);
    EXPECT_NEAR(QuaternionToEuler(EulerToQuaternion(Vector3f(-kHalfPi, 0.0f, 0.0f))).x, 4.712389f, 1e-4f);
}

// A matrix is the same for q and -q, so the sign cannot be read from it. These cases come back
// unchanged because the largest component of each is positive, even where w is negative.
TEST(Quaternion, MatrixToQuaternionKeepsTheSign) {
    const Quaternionf cases[] = {
        Normalize(Quaternionf(0.1f, 0.95f, 0.1f, -0.05f)), // largest diagonal branch
        Normalize(Quaternionf(0.2f, -0.1f, 0.3f, 0.9f)),   // positive trace
        Normalize(Quaternionf(0.9f, 0.1f, -0.3f, 0.05f)),
        Normalize(Quaternionf(-0.2f, 0.1f, 0.95f, 0.1f)),
    };
    for (const Quaternionf& q : cases) {
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        ExpectNear(MatrixToQuaternion(m), q, 1e-5f);
    }
    ExpectNear(cases[0], Quaternionf(0.103975f, 0.987763f, 0.103975f, -0.0519875f), 1e-5f);
}

TEST(Quaternion, SlerpTakesTheShorterArcAndExtrapolates) {
    const Quaternionf identity(0, 0, 0, 1);
    const float w = -0.9999f;
    const Quaternionf far(0, 0, -std::sqrt(1.0f - w * w), w);
    // The dot product is -0.9999, so the shorter arc runs to the negated quaternion, with z =
    // 0.01414. Halfway along, z is half of that.
    ExpectNear(Slerp(identity, far, 0.5f), Quaternionf(0, 0, 0.00707107f, 0.999975f), 1e-5f);
    // The expected values are a normalized linear blend: z = 2 * 0.0141418 = 0.0282836 and w = 2 *
    // 0.9999 - 1 = 0.9998, both divided by the length 1.0002.
    ExpectNear(Slerp(identity, far, 2.0f), Quaternionf(0, 0, 0.0282779f, 0.9996001f), 1e-5f);

    const Quaternionf quarterZ(0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
    ExpectNear(Slerp(identity, quarterZ, 0.5f), Quaternionf(0, 0, 0.38268343f, 0.92387953f), 1e-5f);
}

TEST(Quaternion, AngleIgnoresTheSignOfEitherRotation) {
    const Quaternionf identity(0, 0, 0, 1);
    const Quaternionf quarterZ(0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
    EXPECT_NEAR(QuaternionAngle(identity, quarterZ), kHalfPi, 1e-5f);
    EXPECT_NEAR(QuaternionAngle(identity, -quarterZ), kHalfPi, 1e-5f);
    // The scaled input makes the dot product about 1.0001. An arc cosine of that would be NaN,
    // which fails the comparison with zero.
    EXPECT_EQ(QuaternionAngle(quarterZ, quarterZ * 1.0001f), 0.0f);
}

} // namespace
} // namespace Orvex
