/*
 * Turns caller-supplied meshes into tagged binary streams and reads the shared
 * points-and-triangles part back. Each cook function validates its descriptor, and for triangles
 * the indices, before it stores anything, so a refused mesh leaves the stream untouched. The tag
 * comes first, then the counts, then the data, and the readers must take them in that same order.
 */
#include "Platform/PhysicsKit/KitCooking.h"

#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitClothDesc.h"
#include "Platform/PhysicsKit/KitStream.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex::Kit {

namespace {

// The offset is computed in size_t, so a large stride times a large index does not wrap at 32 bits
// on a 64-bit build.
const float* PointAt(const void* points, uint32_t stride, uint32_t index) {
    return reinterpret_cast<const float*>(static_cast<const uint8_t*>(points) + size_t(stride) * index);
}

void StorePoint(Stream& stream, const float* point) {
    stream.storeFloat(point[0]).storeFloat(point[1]).storeFloat(point[2]);
}

bool IndicesInRange(const void* triangles, uint32_t stride, uint32_t triangleCount, uint32_t vertexCount) {
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint16_t corner[3];
        // The stride may leave a triangle at an odd address, so the corners are copied out instead
        // of being read through a cast pointer.
        std::memcpy(corner, static_cast<const uint8_t*>(triangles) + size_t(stride) * t, sizeof corner);
        for (uint16_t index : corner)
            if (index >= vertexCount)
                return false;
    }
    return true;
}

// The points, then the triangles as 16-bit corners (the last two swapped when the winding turns).
void StorePointsAndTriangles(Stream& stream, const void* points, uint32_t pointStride, uint32_t vertexCount,
                             const void* triangles, uint32_t triangleStride, uint32_t triangleCount, bool flip) {
    for (uint32_t i = 0; i < vertexCount; ++i)
        StorePoint(stream, PointAt(points, pointStride, i));
    // Swapping two corners reverses the facing while keeping the same triangle: 0,1,2 is stored as
    // 0,2,1.
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint16_t corner[3];
        std::memcpy(corner, static_cast<const uint8_t*>(triangles) + size_t(triangleStride) * t, sizeof corner);
        stream.storeWord(corner[0])
            .storeWord(flip ? corner[2] : corner[1])
            .storeWord(flip ? corner[1] : corner[2]);
    }
}

} // namespace

bool ConvexMeshDesc::isValid() const {
    return numVertices >= 3 && numVertices <= Cooking::kMaxVertices && points != nullptr &&
           pointStrideBytes >= 3 * sizeof(float);
}

bool TriangleMeshDesc::isValid() const {
    const uint32_t indexBytes = (flags & kMesh16BitIndices) != 0 ? 2 : 4;
    // 65536 vertices is the most that 16-bit corners can address, the highest index being 65535.
    return numVertices >= 3 && numVertices <= 65536 && numTriangles >= 1 &&
           numTriangles <= Cooking::kMaxTriangles && points != nullptr && triangles != nullptr &&
           pointStrideBytes >= 3 * sizeof(float) && triangleStrideBytes >= 3 * indexBytes &&
           (flags & kMesh16BitIndices) != 0;
}

bool ClothMeshDesc::isValid() const {
    // Six bytes is one triangle of three 16-bit corners; a larger stride skips whatever the caller
    // keeps between triangles.
    return numVertices >= 3 && numVertices <= 65536 && numTriangles >= 1 && numTriangles <= Cooking::kMaxTriangles &&
           points != nullptr && triangles != nullptr && pointStrideBytes >= 3 * sizeof(float) &&
           triangleStrideBytes >= 6 && (flags & kMesh16BitIndices) != 0;
}

bool Cooking::cookConvexMesh(const ConvexMeshDesc& desc, Stream& stream) {
    CallRecord::Add("cookConvexMesh", desc.numVertices, desc.pointStrideBytes, desc.flags);
    if (!desc.isValid())
        return false;
    btConvexHullComputer hull;
    const auto* first = static_cast<const float*>(desc.points);
    // The two zeros ask for no shrinking of the hull. A negative result means failure, and fewer
    // than three vertices could not be read back by ConvexMesh::read.
    if (hull.compute(first, int(desc.pointStrideBytes), int(desc.numVertices), 0, 0) < 0 ||
        hull.vertices.size() < 3)
        return false;
    // The count is that of the hull's vertices, not of the input: a cube's eight corners plus a
    // point at its centre store 8, as inner points are dropped.
    stream.storeDword(kConvexTag).storeDword(uint32_t(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i) {
        // Bullet's vectors carry a fourth component and may be built in double precision, so the
        // three coordinates are copied into plain floats.
        const float point[3] = {hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()};
        StorePoint(stream, point);
    }
    return true;
}

bool Cooking::cookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream) {
    CallRecord::Add("cookTriangleMesh", desc.numVertices, desc.numTriangles, desc.pointStrideBytes,
                    desc.triangleStrideBytes, desc.flags, desc.convexEdgeThreshold);
    // The order matters: IndicesInRange reads through the triangle pointer and stride, which
    // isValid has to accept first.
    if (!desc.isValid() ||
        !IndicesInRange(desc.triangles, desc.triangleStrideBytes, desc.numTriangles, desc.numVertices))
        return false;
    stream.storeDword(kTriangleTag).storeDword(desc.numVertices).storeDword(desc.numTriangles);
    // The flip is applied to the stored corners, so the flag itself need not be written.
    StorePointsAndTriangles(stream, desc.points, desc.pointStrideBytes, desc.numVertices, desc.triangles,
                            desc.triangleStrideBytes, desc.numTriangles, (desc.flags & kMeshFlipNormals) != 0);
    return true;
}

bool Cooking::cookClothMesh(const ClothMeshDesc& desc, Stream& stream) {
    CallRecord::Add("cookClothMesh", desc.numVertices, desc.numTriangles, desc.pointStrideBytes,
                    desc.triangleStrideBytes, desc.flags);
    if (!desc.isValid() ||
        !IndicesInRange(desc.triangles, desc.triangleStrideBytes, desc.numTriangles, desc.numVertices))
        return false;
    // Unlike a triangle mesh, a cloth stores its flags, because ClothMesh::read takes the tearable
    // bit from them. They must stay between the counts and the points.
    stream.storeDword(kClothTag).storeDword(desc.numVertices).storeDword(desc.numTriangles).storeDword(desc.flags);
    StorePointsAndTriangles(stream, desc.points, desc.pointStrideBytes, desc.numVertices, desc.triangles,
                            desc.triangleStrideBytes, desc.numTriangles, false);
    return true;
}

bool Cooking::readPointsAndTriangles(const Stream& stream, uint32_t vertexCount, uint32_t triangleCount,
                                     std::vector<Vec3>& points, std::vector<uint16_t>& indices) {
    // The counts come from the stream, so they are bounded and weighed against the bytes left
    // before the vectors grow. With a 12-byte Vec3, 4 vertices and 2 triangles need 48 + 12 = 60
    // bytes. The sum is made in 64 bits so that it cannot wrap.
    if (vertexCount < 3 || vertexCount > 65536 || triangleCount == 0 || triangleCount > kMaxTriangles ||
        uint64_t(vertexCount) * sizeof(Vec3) + uint64_t(triangleCount) * 3 * sizeof(uint16_t) >
            stream.bytesLeft())
        return false;
    points.resize(vertexCount);
    indices.resize(size_t(triangleCount) * 3);
    // Points are read straight into the Vec3 array, which relies on Vec3 being laid out as the
    // three floats StorePoint wrote. On a failure from here on the vectors are already resized, so
    // callers must discard them.
    if (!stream.readBuffer(points.data(), uint32_t(points.size() * sizeof(Vec3))) ||
        !stream.readBuffer(indices.data(), uint32_t(indices.size() * sizeof(uint16_t))))
        return false;
    for (const Vec3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    // Cooking checked this too, but the stream may hold other bytes by now, and a corner past the
    // last point would index outside the array.
    for (uint16_t index : indices)
        if (index >= vertexCount)
            return false;
    return true;
}

} // namespace Orvex::Kit
