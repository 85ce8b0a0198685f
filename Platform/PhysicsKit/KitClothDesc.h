// Platform/PhysicsKit/KitClothDesc.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cstdint>

namespace Orvex::Kit {

class ClothMesh;

enum ClothFlag : uint32_t {
    kClothPressure = 1,
    kClothStatic = 2,
    kClothDisableCollision = 4,
    kClothSelfCollision = 8,
    kClothGravity = 32,
    kClothBending = 64,
    kClothDamping = 256,
    kClothCollisionTwoWay = 512,
    kClothTearable = 4096,
};

// Mesh flags of a cloth mesh beside kMesh16BitIndices: the cooked mesh may tear.
enum ClothMeshFlag : uint32_t { kClothMeshTearable = 256 };

enum ClothAttachmentFlag : uint32_t { kClothAttachmentTwoWay = 1, kClothAttachmentTearable = 2 };

// What cloth-mesh cooking is given: points and 16-bit triangles with their strides.
struct ClothMeshDesc {
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    const void* vertexMasses = nullptr;
    const void* vertexFlags = nullptr;
    uint32_t flags = 0;

    bool isValid() const;
};

// The caller's arrays a cloth writes its results into after every step, with their counters.
struct ClothMeshData {
    void* verticesPosBegin = nullptr;
    void* verticesNormalBegin = nullptr;
    uint32_t verticesPosByteStride = 0;
    uint32_t verticesNormalByteStride = 0;
    uint32_t maxVertices = 0;
    uint32_t* numVerticesPtr = nullptr;
    void* indicesBegin = nullptr;
    uint32_t indicesByteStride = 0;
    uint32_t maxIndices = 0;
    uint32_t* numIndicesPtr = nullptr;
    void* parentIndicesBegin = nullptr;
    uint32_t parentIndicesByteStride = 0;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndicesPtr = nullptr;
    uint32_t flags = 0;
};

// The four per-vertex limits of a cloth that follows a skinned target.
struct ClothConstrainCoefficients {
    float maxDistance = 0;
    float maxDistanceBias = 0;
    float collisionSphereRadius = 0;
    float collisionSphereDistance = 0;
};

struct ClothDesc {
    ClothMesh* clothMesh = nullptr;
    Mat34 globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.01f;
    float density = 1;
    float bendingStiffness = 1;
    float stretchingStiffness = 1;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    uint32_t solverIterations = 5;
    float wakeUpCounter = 0.39999998f;
    uint16_t collisionGroup = 0;
    uint32_t flags = kClothGravity;
    ClothMeshData meshData;
    void* userData = nullptr;

    bool isValid() const;
};

} // namespace Orvex::Kit
