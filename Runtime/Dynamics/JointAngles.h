// Runtime/Dynamics/JointAngles.h
#pragma once
// Stored angles are degrees; the kit takes radians, x / 360 * 2 in single precision and the
// product with pi in double, rounded once (5 degrees is 0.08726646).

namespace Orvex {

inline float Radians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees / 360 * 2) * 3.14159265358979323846);
}

} // namespace Orvex
