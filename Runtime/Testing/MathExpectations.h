// Runtime/Testing/MathExpectations.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

#include <gtest/gtest.h>

namespace Orvex {

// Trigonometric results may differ by an ulp or two between libraries.
constexpr float kMathTestTolerance = 1e-5f;

// EXPECT_NEAR does not end the test, so each component that is off gets its own report; a NaN on
// either side fails, as no comparison with it holds.
inline void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = kMathTestTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Goes by storage index, so a failure names the place in m_Data.
inline void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance = kMathTestTolerance) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m_Data[i], expected.m_Data[i], tolerance) << "element " << i;
}

} // namespace Orvex
