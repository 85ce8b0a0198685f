#include "Platform/PhysicsKit/KitCooking.h"

#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitStream.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cstring>
#include <vector>

namespace Orvex::Kit {

namespace {

const float* PointAt(const void* points, uint32_t stride, uint32_t index) {
    return reinterpret_cast<const float*>(static_cast<const uint8_t*>(points) + size_t(stride) * index);
}

void StorePoint(Stream& stream, const float* point) {
    stream.storeFloat(point[0]).storeFloat(point[1]).storeFloat(point[2]);
}

} // namespace

bool ConvexMeshDesc::isValid() const {
    return numVertices >= 3 && numVertices <= Cooking::kMaxVertices && points != nullptr &&
           pointStrideBytes >= 3 * sizeof(float);
}

bool TriangleMeshDesc::isValid() const {
    const uint32_t indexBytes = (flags & kMesh16BitIndices) != 0 ? 2 : 4;
    return numVertices >= 3 && numVertices <= 65536 && numTriangles >= 1 &&
           numTriangles <= Cooking::kMaxTriangles && points != nullptr && triangles != nullptr &&
           pointStrideBytes >= 3 * sizeof(float) && triangleStrideBytes >= 3 * indexBytes &&
           (flags & kMesh16BitIndices) != 0;
}

bool Cooking::cookConvexMesh(const ConvexMeshDesc& desc, Stream& stream) {
    CallRecord::Add("cookConvexMesh", desc.numVertices, desc.pointStrideBytes, desc.flags);
    if (!desc.isValid())
        return false;
    btConvexHullComputer hull;
    const auto* first = static_cast<const float*>(desc.points);
    if (hull.compute(first, int(desc.pointStrideBytes), int(desc.numVertices), 0, 0) < 0 ||
        hull.vertices.size() < 3)
        return false;
    stream.storeDword(kConvexTag).storeDword(uint32_t(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const float point[3] = {hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()};
        StorePoint(stream, point);
    }
    return true;
}

bool Cooking::cookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream) {
    CallRecord::Add("cookTriangleMesh", desc.numVertices, desc.numTriangles, desc.pointStrideBytes,
                    desc.triangleStrideBytes, desc.flags, desc.convexEdgeThreshold);
    if (!desc.isValid())
        return false;
    const auto* triangles = static_cast<const uint8_t*>(desc.triangles);
    for (uint32_t t = 0; t < desc.numTriangles; ++t) {
        uint16_t corner[3];
        std::memcpy(corner, triangles + size_t(desc.triangleStrideBytes) * t, sizeof corner);
        for (uint16_t index : corner)
            if (index >= desc.numVertices)
                return false;
    }
    stream.storeDword(kTriangleTag).storeDword(desc.numVertices).storeDword(desc.numTriangles);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
        StorePoint(stream, PointAt(desc.points, desc.pointStrideBytes, i));
    const bool flip = (desc.flags & kMeshFlipNormals) != 0;
    for (uint32_t t = 0; t < desc.numTriangles; ++t) {
        uint16_t corner[3];
        std::memcpy(corner, triangles + size_t(desc.triangleStrideBytes) * t, sizeof corner);
        stream.storeWord(corner[0])
            .storeWord(flip ? corner[2] : corner[1])
            .storeWord(flip ? corner[1] : corner[2]);
    }
    return true;
}

} // namespace Orvex::Kit
