// Platform/PhysicsKit/KitMeshDesc.h
#pragma once
#include <cstdint>

namespace Orvex::Kit {

// What cooking is given: points (and, for a triangle mesh, triangles) with their strides.
enum MeshFlag : uint32_t {
    // The values are single bits and can be joined in a descriptor's flags: 3 asks for flipped
    // normals and 16-bit indices.
    kMeshFlipNormals = 1,
    kMesh16BitIndices = 2,
    kConvexComputeConvex = 4,
};

struct ConvexMeshDesc {
    uint32_t numVertices = 0;
    uint32_t pointStrideBytes = 0;
    // The struct neither copies nor frees what its pointers lead to, so the caller's arrays have
    // to live as long as the descriptor is read.
    const void* points = nullptr;
    uint32_t flags = 0;

    bool isValid() const;
};

struct TriangleMeshDesc {
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    const void* materialIndices = nullptr;
    uint32_t heightFieldVerticalAxis = 255;
    float heightFieldVerticalExtent = 0;
    const void* pmap = nullptr;
    float convexEdgeThreshold = 0.001f;

    bool isValid() const;
};

} // namespace Orvex::Kit
