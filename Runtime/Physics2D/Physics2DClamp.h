// Runtime/Physics2D/Physics2DClamp.h
#pragma once
#include <algorithm>
#include <cmath>

namespace Orvex {

// The range most stored 2D values are held to.
constexpr float kPhysics2DSmallest = 0.0001f;
constexpr float kPhysics2DLargest = 1000000.0f;
// The stored angles are degrees; the world's are radians.
constexpr float kPhysics2DDegreesToRadians = 0.017453292f;

// A clamp that sends a value that is not a number to the upper bound.
inline float ClampPhysics2D(float value, float lowest, float highest) {
    return std::isnan(value) ? highest : std::clamp(value, lowest, highest);
}

} // namespace Orvex
