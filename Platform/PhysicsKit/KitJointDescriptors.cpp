/*
 * Decides whether a joint descriptor is acceptable before a joint is made from it.
 * IsJointDescValid checks the rules shared by the joint types first, then uses the type to pick
 * the stricter rules of the matching derived descriptor. The checks only read the descriptor and
 * its actors, and the answer is a plain yes or no, without a reason.
 */
#include "Platform/PhysicsKit/KitJointDescriptors.h"

#include "Platform/PhysicsKit/KitActor.h"

#include <cmath>

namespace Orvex::Kit {

namespace {

constexpr float kJointPi = 3.14159265358979f;

float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Compares the squared length, which spares the root: lengths from about 0.95 to 1.05 pass.
bool IsUnit(const Vec3& v) {
    return std::fabs(Dot(v, v) - 1) <= 0.1f;
}

bool AreActorsValid(const JointDesc& desc) {
    // A null actor stands for the world, so this refuses two null sides as well as one actor
    // joined to itself.
    if (desc.actor[0] == desc.actor[1])
        return false;
    for (const Actor* actor : desc.actor)
        if (actor != nullptr && !actor->isDynamic())
            return false;
    return true;
}

bool IsCommonPartValid(const JointDesc& desc) {
    if (!AreActorsValid(desc) || desc.type > 9)
        return false;
    // Axis and normal have to be nearly perpendicular on both sides, since the frame's third
    // direction is their cross product. A dot product of 0.1 means about 84 degrees.
    for (int i = 0; i < 2; ++i)
        if (!IsUnit(desc.localAxis[i]) || !IsUnit(desc.localNormal[i]) ||
            std::fabs(Dot(desc.localAxis[i], desc.localNormal[i])) > 0.1f)
            return false;
    return desc.maxForce > 0 && desc.maxTorque > 0 && desc.solverExtrapolationFactor >= 0.5f &&
           desc.solverExtrapolationFactor <= 2.0f && desc.useAccelerationSpring <= 1;
}

bool IsUnitInterval(float value) {
    return value >= 0 && value <= 1;
}

bool IsLimitValid(const JointLimitDesc& limit) {
    return IsUnitInterval(limit.restitution) && IsUnitInterval(limit.hardness);
}

bool IsRevoluteValid(const RevoluteJointDesc& desc) {
    // The limits are checked even when kRevoluteLimitEnabled is not set. Equal low and high values
    // pass.
    return desc.projectionDistance >= 0 && desc.projectionAngle >= 0.02f && IsLimitValid(desc.limit.low) &&
           IsLimitValid(desc.limit.high) && desc.limit.low.value <= desc.limit.high.value &&
           desc.motor.maxForce >= 0 && desc.spring.spring >= 0 && desc.spring.damper >= 0;
}

bool IsDistanceValid(const DistanceJointDesc& desc) {
    if (desc.minDistance < 0 || desc.maxDistance < 0 || desc.spring.spring < 0 || desc.spring.damper < 0)
        return false;
    return !(desc.flags == (kDistanceMaxEnabled | kDistanceMinEnabled) &&
             desc.minDistance > desc.maxDistance);
}

bool IsSwingValid(int32_t motion, const JointSoftLimitDesc& limit, int32_t otherMotion) {
    if (motion != kMotionLimited)
        return true;
    if (limit.value < 0 || limit.value > kJointPi)
        return false;
    return !(otherMotion == kMotionFree && limit.value > kJointPi / 2);
}

bool IsD6Valid(const D6JointDesc& desc) {
    const bool angularLocked = desc.swing1Motion == kMotionLocked || desc.swing2Motion == kMotionLocked ||
                               desc.twistMotion == kMotionLocked;
    if ((desc.flags & kD6SlerpDrive) != 0 && angularLocked)
        return false;
    if (!IsSwingValid(desc.swing1Motion, desc.swing1Limit, desc.swing2Motion) ||
        !IsSwingValid(desc.swing2Motion, desc.swing2Limit, desc.swing1Motion))
        return false;
    if (desc.twistMotion == kMotionLimited &&
        (desc.twistLimit.low.value < -kJointPi || desc.twistLimit.high.value > kJointPi ||
         desc.twistLimit.low.value > desc.twistLimit.high.value))
        return false;
    return !((desc.flags & kD6GearEnabled) != 0 && desc.twistMotion == kMotionLocked);
}

} // namespace

bool IsJointDescValid(const JointDesc& desc) {
    if (!IsCommonPartValid(desc))
        return false;
    // The casts are unchecked, so a descriptor's type must match the struct it really is. Types
    // between the named ones get past the common check and are refused by the default.
    switch (desc.type) {
    case kJointRevolute:
        return IsRevoluteValid(static_cast<const RevoluteJointDesc&>(desc));
    case kJointDistance:
        return IsDistanceValid(static_cast<const DistanceJointDesc&>(desc));
    case kJointD6:
        return IsD6Valid(static_cast<const D6JointDesc&>(desc));
    default:
        return false;
    }
}

} // namespace Orvex::Kit
