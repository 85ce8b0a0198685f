// Platform/PhysicsKit/KitDescriptors.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"
#include "Platform/PhysicsKit/KitWheelDesc.h"

#include <cfloat>
#include <cstdint>
#include <vector>

namespace Orvex::Kit {

class ConvexMesh;
class HeightField;
class TriangleMesh;

// The descriptors the kit builds its objects from. Each starts at the kit's own defaults, and each
// says whether the kit would accept it; the engine asks before it creates anything.

struct SdkDesc {
    uint32_t pageSize = 65536;
    uint32_t pageMax = 256;
    uint32_t convexMax = 2048;
    uint32_t cookerThreadMask = 0;
    uint32_t flags = 0;
    uint32_t heapSize = 0;
    int32_t meshCacheSize = -1;

    bool isValid() const;
};

struct SceneDesc {
    Vec3 gravity;
    float maxTimestep = 1.0f / 60.0f;
    uint32_t maxIter = 8;
    TimeStepMethod timeStepMethod = kTimeStepFixed;
    uint32_t flags = 68;
    uint32_t internalThreadCount = 0;
    uint32_t workerThreadCount = 0;
    uint32_t backgroundThreadCount = 0;
    int32_t threadPriority = 2;
    uint32_t subdivisionLevel = 5;
    int32_t staticStructure = 1;
    int32_t dynamicStructure = 0;
    uint32_t dynamicTreeRebuildRateHint = 100;
    uint32_t solverBatchSize = 32;

    bool isValid() const;
};

struct MaterialDesc {
    float dynamicFriction = 0;
    float staticFriction = 0;
    float restitution = 0;
    float dynamicFrictionV = 0;
    float staticFrictionV = 0;
    Vec3 dirOfAnisotropy{1, 0, 0};
    uint32_t flags = 0;
    int32_t frictionCombineMode = kCombineAverage;
    int32_t restitutionCombineMode = kCombineAverage;

    bool isValid() const;
};

// The wake counter every wake-up of the engine uses: 20 steps of 0.02 s in single precision.
constexpr float kWakeCounter = 20.0f * 0.02f;

struct BodyDesc {
    Mat34 massLocalPose;
    Vec3 massSpaceInertia;
    float mass = 0;
    Vec3 linearVelocity;
    Vec3 angularVelocity;
    float wakeUpCounter = kWakeCounter;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1;
    float CCDMotionThreshold = 0;
    uint32_t flags = 0x800;
    float sleepLinearVelocity = -1;
    float sleepAngularVelocity = -1;
    uint32_t solverIterationCount = 4;
    float sleepEnergyThreshold = -1;
    float sleepDamping = 0;
    float contactReportThreshold = FLT_MAX;

    bool isValid() const;
};

// A grid of 32-bit samples, row-major: bits 0-15 the height, 16-22 the material's low bits, 23 the
// tessellation flag, 24-30 the material again.
struct HeightFieldDesc {
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    int32_t format = 1;
    uint32_t sampleStride = 4;
    const void* samples = nullptr;
    float verticalExtent = 0;
    float thickness = 0;
    float convexEdgeThreshold = 0;
    uint32_t flags = 0;

    bool isValid() const;
};

// One descriptor for the primitive kinds; the kind's fields sit beside the common ones.
struct ShapeDesc {
    ShapeType type = kShapeBox;
    Mat34 localPose;
    uint32_t shapeFlags = kShapeDefaultFlags;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    void* ccdSkeleton = nullptr;
    float density = 1;
    float mass = -1;
    float skinWidth = -1;
    void* userData = nullptr;
    const char* name = nullptr;
    // Box.
    Vec3 dimensions;
    // Sphere and capsule.
    float radius = 1;
    float height = 1;
    uint32_t capsuleFlags = 0;
    // Convex and triangle mesh; mesh flag 1 is smooth sphere collisions.
    ConvexMesh* convexMesh = nullptr;
    TriangleMesh* triangleMesh = nullptr;
    uint32_t meshFlags = 0;
    WheelDesc wheel;
    // Height field: heights scale by heightScale, rows run along x and columns along z. Material
    // holeMaterial would mark holes; the kit's shape makes none.
    HeightField* heightField = nullptr;
    float heightScale = 1;
    float rowScale = 1;
    float columnScale = 1;
    uint16_t materialIndexHighBits = 0;
    uint16_t holeMaterial = 0;

    static ShapeDesc box();
    static ShapeDesc sphere();
    static ShapeDesc capsule();
    static ShapeDesc convex();
    static ShapeDesc mesh();
    static ShapeDesc wheelShape();
    static ShapeDesc heightFieldShape();

    bool isValid() const;
};

struct ActorDesc {
    Mat34 globalPose;
    const BodyDesc* body = nullptr;
    float density = 0;
    uint32_t flags = 0;
    uint16_t group = 0;
    uint16_t dominanceGroup = 0;
    std::vector<ShapeDesc> shapes;
    void* userData = nullptr;
    const char* name = nullptr;

    bool isValid() const;
};

} // namespace Orvex::Kit
