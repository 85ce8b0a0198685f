// Platform/PhysicsKit/KitCooking.h
#pragma once
#include "Platform/PhysicsKit/KitMeshDesc.h"

namespace Orvex::Kit {

class Stream;

// Turns mesh descriptions into the kit's cooked form: a convex mesh as its hull's points, a
// triangle mesh as its points and 16-bit triangles (winding turned when asked). ConvexMesh and
// TriangleMesh read it back.
class Cooking {
public:
    static bool cookConvexMesh(const ConvexMeshDesc& desc, Stream& stream);
    static bool cookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);

    static constexpr uint32_t kConvexTag = 0x5856434Bu;   // "KCVX"
    static constexpr uint32_t kTriangleTag = 0x4952544Bu; // "KTRI"
    // Cooked data larger than this is refused when read back.
    static constexpr uint32_t kMaxVertices = 1u << 20;
    static constexpr uint32_t kMaxTriangles = 1u << 24;
};

} // namespace Orvex::Kit
