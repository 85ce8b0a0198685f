// Platform/PhysicsKit/KitTypes.h
#pragma once
#include <cstdint>

namespace Orvex::Kit {

// The kit's own small value types, so that nothing above the kit sees the back end's math.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// x, y, z, w; identity by default.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

// A rigid pose: a row-major 3x3 rotation and a translation.
struct Mat34 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
};

struct Bounds3 {
    Vec3 min, max;
};

struct Ray {
    Vec3 origin, direction;
};

// Body flags of a dynamic actor.
enum BodyFlag : uint32_t {
    kBodyDisableGravity = 1,
    kBodyFrozenPosX = 2,
    kBodyFrozenPosY = 4,
    kBodyFrozenPosZ = 8,
    kBodyFrozenRotX = 16,
    kBodyFrozenRotY = 32,
    kBodyFrozenRotZ = 64,
    kBodyKinematic = 128,
};

// Shape flags the engine sets.
enum ShapeFlag : uint32_t {
    kShapeTriggerFlags = 7,
    kShapeDisableRaycasting = 0x40,
    kShapeDynamicDynamicCCD = 0x2000,
    kShapeDefaultFlags = 0x120008,
};

// Contact events of an actor-group pair.
enum ContactPairFlag : uint32_t {
    kNotifyOnStartTouch = 2,
    kNotifyOnEndTouch = 4,
    kNotifyOnTouch = 8,
};

enum TriggerStatus : uint32_t {
    kTriggerOnEnter = 1,
    kTriggerOnLeave = 2,
    kTriggerOnStay = 4,
};

// The scripts' numbering, which is also the kit's.
enum ForceMode : int32_t {
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kAcceleration = 5,
};

enum CombineMode : int32_t {
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3,
};

enum MaterialFlag : uint32_t {
    kMaterialAnisotropic = 1,
    kMaterialDisableFriction = 16,
};

enum ShapeType : int32_t {
    kShapePlane = 0,
    kShapeSphere = 1,
    kShapeBox = 2,
    kShapeCapsule = 3,
    kShapeWheel = 4,
    kShapeConvex = 5,
    kShapeMesh = 6,
    kShapeHeightField = 7,
};

enum TimeStepMethod : int32_t {
    kTimeStepFixed = 0,
    kTimeStepVariable = 1,
};

// The SDK version the engine asks for.
constexpr uint32_t kSdkVersion = 0x02080300;

} // namespace Orvex::Kit
