// Platform/PhysicsKit/KitJointDescriptors.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cfloat>
#include <cstdint>

namespace Orvex::Kit {

class Actor;

// The descriptors joints are made from and read back into. Each starts at the kit's defaults; a
// joint keeps the last one it accepted, actors and frames included, and answers it back.

enum JointType : int32_t {
    kJointRevolute = 1,
    kJointDistance = 6,
    kJointD6 = 9,
};

enum JointState : int32_t {
    kJointSimulating = 1,
    kJointBroken = 2,
};

// jointFlags: the two bodies collide with each other; the other bit is the kit's default.
constexpr uint32_t kJointCollisionEnabled = 1;
constexpr uint32_t kJointDefaultFlags = 2;

// A frame per actor: anchor, axis and normal in that actor's frame, or in the world for no actor.
struct JointDesc {
    explicit JointDesc(JointType kind) : type(kind) {}

    JointType type;
    Actor* actor[2] = {nullptr, nullptr};
    Vec3 localNormal[2] = {{1, 0, 0}, {1, 0, 0}};
    Vec3 localAxis[2] = {{0, 0, 1}, {0, 0, 1}};
    Vec3 localAnchor[2];
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    float solverExtrapolationFactor = 1;
    uint32_t useAccelerationSpring = 0;
    void* userData = nullptr;
    uint32_t jointFlags = kJointDefaultFlags;
};

// Value, restitution and hardness of one hinge limit.
struct JointLimitDesc {
    float value = 0;
    float restitution = 0;
    float hardness = 1;
};

struct JointLimitPairDesc {
    JointLimitDesc low, high;
};

struct MotorDesc {
    float velTarget = FLT_MAX;
    float maxForce = 0;
    int32_t freeSpin = 0;
};

struct SpringDesc {
    float spring = 0;
    float damper = 0;
    float targetValue = 0;
};

enum RevoluteFlag : uint32_t {
    kRevoluteLimitEnabled = 1,
    kRevoluteMotorEnabled = 2,
    kRevoluteSpringEnabled = 4,
};

struct RevoluteJointDesc : JointDesc {
    RevoluteJointDesc() : JointDesc(kJointRevolute) {}

    JointLimitPairDesc limit;
    MotorDesc motor;
    SpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    int32_t projectionMode = 0;
    uint32_t flags = 0;
};

enum DistanceFlag : uint32_t {
    kDistanceMaxEnabled = 1,
    kDistanceMinEnabled = 2,
    kDistanceSpringEnabled = 4,
};

struct DistanceJointDesc : JointDesc {
    DistanceJointDesc() : JointDesc(kJointDistance) {}

    float maxDistance = 0;
    float minDistance = 0;
    SpringDesc spring;
    uint32_t flags = 0;
};

enum D6Motion : int32_t {
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2,
};

// A soft limit: the value, and how hard and springy it is.
struct JointSoftLimitDesc {
    float value = 0;
    float restitution = 0;
    float spring = 0;
    float damping = 0;
};

struct JointSoftLimitPairDesc {
    JointSoftLimitDesc low, high;
};

// driveType bits: 1 towards the target position, 2 towards the target velocity.
struct JointDriveDesc {
    uint32_t driveType = 0;
    float spring = 0;
    float damping = 0;
    float forceLimit = FLT_MAX;
};

enum D6Flag : uint32_t {
    kD6SlerpDrive = 1,
    kD6GearEnabled = 2,
};

// Linear motions along the frame's axis, normal and their cross product; twist about the axis,
// swing 1 about the normal and swing 2 about the cross product.
struct D6JointDesc : JointDesc {
    D6JointDesc() : JointDesc(kJointD6) {}

    int32_t xMotion = kMotionFree, yMotion = kMotionFree, zMotion = kMotionFree;
    int32_t swing1Motion = kMotionFree, swing2Motion = kMotionFree, twistMotion = kMotionFree;
    JointSoftLimitDesc linearLimit;
    JointSoftLimitDesc swing1Limit;
    JointSoftLimitDesc swing2Limit;
    JointSoftLimitPairDesc twistLimit;
    JointDriveDesc xDrive, yDrive, zDrive;
    JointDriveDesc swingDrive, twistDrive, slerpDrive;
    Vec3 drivePosition;
    Quat driveOrientation;
    Vec3 driveLinearVelocity;
    Vec3 driveAngularVelocity;
    int32_t projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    float gearRatio = 1;
    uint32_t flags = 0;
};

// The kit's acceptance rules for the descriptor of the type it names.
bool IsJointDescValid(const JointDesc& desc);

} // namespace Orvex::Kit
