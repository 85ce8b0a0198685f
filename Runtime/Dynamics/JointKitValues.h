// Runtime/Dynamics/JointKitValues.h
#pragma once
// The stored joint records as the kit's descriptor values; angles go over in radians.
#include "Platform/PhysicsKit/KitJointDescriptors.h"
#include "Runtime/Dynamics/JointAngles.h"
#include "Runtime/Dynamics/JointValueTypes.h"

#include <utility>

namespace Orvex {

inline Kit::JointSoftLimitDesc ToKitAngle(const SoftJointLimit& limit) {
    return {Radians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}

inline Kit::JointSoftLimitDesc ToKitDistance(const SoftJointLimit& limit) {
    return {limit.limit, limit.bounciness, limit.spring, limit.damper};
}

inline Kit::JointDriveDesc ToKit(const JointDrive& drive) {
    return {uint32_t(drive.mode), drive.positionSpring, drive.positionDamper, drive.maximumForce};
}

// Exchanged whole when the low value is above the high one.
inline Kit::JointSoftLimitPairDesc ToKitTwist(const SoftJointLimit& low, const SoftJointLimit& high) {
    Kit::JointSoftLimitPairDesc pair{ToKitAngle(low), ToKitAngle(high)};
    if (pair.low.value > pair.high.value)
        std::swap(pair.low, pair.high);
    return pair;
}

} // namespace Orvex
