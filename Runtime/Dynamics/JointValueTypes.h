// Runtime/Dynamics/JointValueTypes.h
#pragma once
// The stored settings records of the joints: limits, springs, motors and drives, angles in
// degrees. Each transfers its own fields.
#include <cfloat>
#include <cstdint>

namespace Orvex {

constexpr uint32_t kJointSettingMetaFlags = 0x800;

// Hinge angle limits; the hardnesses are not stored and stay 0.
struct JointLimits {
    float min = 0, minBounce = 0, minHardness = 0;
    float max = 0, maxBounce = 0, maxHardness = 0;

    static const char* GetTypeString() { return "JointLimits"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(min, "min", kJointSettingMetaFlags);
        transfer.Transfer(max, "max", kJointSettingMetaFlags);
        transfer.Transfer(minBounce, "minBounce", kJointSettingMetaFlags);
        transfer.Transfer(maxBounce, "maxBounce", kJointSettingMetaFlags);
    }
};

struct JointSpring {
    float spring = 0, damper = 0, targetPosition = 0;

    static const char* GetTypeString() { return "JointSpring"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(spring, "spring", kJointSettingMetaFlags);
        transfer.Transfer(damper, "damper", kJointSettingMetaFlags);
        transfer.Transfer(targetPosition, "targetPosition", kJointSettingMetaFlags);
    }
};

// Degrees per second; freeSpin goes to the kit motor's free-spin switch.
struct JointMotor {
    float targetVelocity = 0, force = 0;
    int32_t freeSpin = 0;

    static const char* GetTypeString() { return "JointMotor"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(targetVelocity, "targetVelocity", kJointSettingMetaFlags);
        transfer.Transfer(force, "force", 0);
        transfer.Transfer(freeSpin, "freeSpin", 0x100);
    }
};

// An angle in degrees, or a distance for the linear limit.
struct SoftJointLimit {
    float limit = 0, bounciness = 0, spring = 0, damper = 0;

    static const char* GetTypeString() { return "SoftJointLimit"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(limit, "limit", kJointSettingMetaFlags);
        transfer.Transfer(bounciness, "bounciness", kJointSettingMetaFlags);
        transfer.Transfer(spring, "spring", kJointSettingMetaFlags);
        transfer.Transfer(damper, "damper", kJointSettingMetaFlags);
    }
};

// mode: the kit drive's type bits, 0 for no drive.
struct JointDrive {
    int32_t mode = 0;
    float positionSpring = 0, positionDamper = 0, maximumForce = FLT_MAX;

    static const char* GetTypeString() { return "JointDrive"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", kJointSettingMetaFlags);
        transfer.Transfer(positionSpring, "positionSpring", kJointSettingMetaFlags);
        transfer.Transfer(positionDamper, "positionDamper", kJointSettingMetaFlags);
        transfer.Transfer(maximumForce, "maximumForce", kJointSettingMetaFlags);
    }
};

} // namespace Orvex
