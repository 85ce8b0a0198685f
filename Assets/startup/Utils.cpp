// Assets/startup/Utils.cpp
#include "Assets/startup/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Game {
namespace {

using OrvexEngine::Vector3;

// Offers stateless helpers that measure a signed angle between two vectors and format a time as
// text.
constexpr float kRadToDeg = 57.29578f;

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The engine's Vector3.Angle: 0 for a zero vector.
float UnsignedAngle(Vector3 from, Vector3 to) {
    const float lengths = std::sqrt(Dot(from, from) * Dot(to, to));
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, for which acos would return NaN; hence the
    // clamp.
    return std::acos(std::clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

} // namespace

float Utils::GetSignedXZAngle(Vector3 vec0, Vector3 vec1) {
    const float angle = UnsignedAngle(vec0, vec1);
    // The y part of the cross product gives the side: from (0, 0, 1) to (1, 0, 0) it is 1, so the
    // result is -90.
    const float crossY = vec0.z * vec1.x - vec0.x * vec1.z;
    return crossY > 0.0f ? -angle : angle;
}

std::string Utils::ReturnTimeFloatAsFormattedString(float timeAsFloat) {
    constexpr float kPerMinute = 1.0f / 60.0f;
    // For 75.5 the parts are 1, 15 and 500, giving "01:15.500".
    const auto minutes = int32_t(timeAsFloat * kPerMinute);
    const auto seconds = int32_t(std::floor(timeAsFloat)) % 60;
    const auto milliseconds = int32_t(std::floor(timeAsFloat * 1000.0f)) % 1000;
    char text[40];
    // The widths are minimums, so 100 minutes or more simply take more digits.
    std::snprintf(text, sizeof text, "%02d:%02d.%03d", minutes, seconds, milliseconds);
    return text;
}

} // namespace Game
