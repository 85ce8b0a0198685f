/*
 * Rebuilds a cloth mesh from a cooked stream, checking the tag first and then taking the counts
 * and flags in the order cookClothMesh stored them.
 */
#include "Platform/PhysicsKit/KitClothMesh.h"

#include "Platform/PhysicsKit/KitClothDesc.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitStream.h"

namespace Orvex::Kit {

std::shared_ptr<ClothMesh> ClothMesh::read(const Stream& stream) {
    if (stream.readDword() != Cooking::kClothTag)
        return nullptr;
    const uint32_t vertexCount = stream.readDword();
    const uint32_t triangleCount = stream.readDword();
    const uint32_t flags = stream.readDword();
    std::vector<Vec3> points;
    std::vector<uint16_t> indices;
    if (!Cooking::readPointsAndTriangles(stream, vertexCount, triangleCount, points, indices))
        return nullptr;
    // The constructor is private and out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<ClothMesh>(
        new ClothMesh(std::move(points), std::move(indices), (flags & kClothMeshTearable) != 0));
}

} // namespace Orvex::Kit
