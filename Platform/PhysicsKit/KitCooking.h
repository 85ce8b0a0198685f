// Platform/PhysicsKit/KitCooking.h
#pragma once
#include "Platform/PhysicsKit/KitMeshDesc.h"
#include "Platform/PhysicsKit/KitTypes.h"

#include <vector>

namespace Orvex::Kit {

struct ClothMeshDesc;
class Stream;

// Turns mesh descriptions into the kit's cooked form: a convex mesh as its hull's points, a
// triangle mesh as its points and 16-bit triangles (winding turned when asked). ConvexMesh and
// TriangleMesh read it back.
class Cooking {
public:
    static bool cookConvexMesh(const ConvexMeshDesc& desc, Stream& stream);
    static bool cookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);
    // A cloth mesh as its points and 16-bit triangles, with its tearable flag; ClothMesh reads it.
    static bool cookClothMesh(const ClothMeshDesc& desc, Stream& stream);
    // The points and triangles after a cooked header; false for counts out of range or past the
    // bytes left, points that are not finite, or indices past the points.
    static bool readPointsAndTriangles(const Stream& stream, uint32_t vertexCount, uint32_t triangleCount,
                                       std::vector<Vec3>& points, std::vector<uint16_t>& indices);

    static constexpr uint32_t kConvexTag = 0x5856434Bu;   // "KCVX"
    static constexpr uint32_t kTriangleTag = 0x4952544Bu; // "KTRI"
    static constexpr uint32_t kClothTag = 0x544C434Bu;    // "KCLT"
    // Cooked data larger than this is refused when read back.
    static constexpr uint32_t kMaxVertices = 1u << 20;
    static constexpr uint32_t kMaxTriangles = 1u << 24;
};

} // namespace Orvex::Kit
