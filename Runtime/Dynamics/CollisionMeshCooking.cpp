/*
 * Turns an engine mesh into a collision mesh of the kit. Extraction gathers the vertex positions
 * and one flat list of 16-bit triangle indices over the submeshes and welds them; cooking scales
 * those copies if asked and has the kit write its binary form into a MemoryStream; creation reads
 * that stream back through the SDK. The result travels as a void pointer, so the convex flag given
 * at creation has to be given again at release. Failure at any stage comes back as false or null.
 */
#include "Runtime/Dynamics/CollisionMeshCooking.h"

#include "Platform/PhysicsKit/KitConvexMesh.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitTriangleMesh.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Serialize/WeldVertices.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex {

namespace {

// Degenerate triangles are dropped; every other triangle of a strip turns the other way.
bool AppendStrip(const uint16_t* strip, size_t count, DynamicArray<uint16_t>& indices) {
    // Written as i + 2 < count because count - 2 would wrap for strips shorter than two indices.
    for (size_t i = 0; i + 2 < count; ++i) {
        const uint16_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        // Parity comes from the position in the strip, not from the number of triangles kept, so a
        // dropped degenerate triangle does not upset the winding after it. Strip 0 1 2 3 gives 0 1
        // 2 and then 2 1 3.
        const bool odd = (i & 1) != 0;
        if (!indices.push_back(odd ? b : a) || !indices.push_back(odd ? a : b) || !indices.push_back(c))
            return false;
    }
    return true;
}

bool AppendList(const uint16_t* list, size_t count, DynamicArray<uint16_t>& indices) {
    for (size_t i = 0; i < count; ++i)
        if (!indices.push_back(list[i]))
            return false;
    return true;
}

bool AppendSubMesh(const Mesh& mesh, size_t index, DynamicArray<uint16_t>& indices) {
    const SubMesh& subMesh = mesh.GetSubMesh(index);
    const uint16_t* first = mesh.GetSubMeshIndexPointer(index);
    // firstByte is a byte offset and the indices are two bytes wide, hence the halving. The
    // submesh's own count is clamped to what remains in the whole index buffer, and a null pointer
    // gives a count of 0, so nothing is read.
    const size_t available = first == nullptr ? 0 : mesh.GetTotalIndexCount() - subMesh.firstByte / 2;
    const size_t count = std::min<size_t>(subMesh.indexCount, available);
    // A trailing partial triangle is cut off: 8 indices become 6. The cooking step relies on whole
    // triples when it divides by 3.
    if (subMesh.topology == kPrimitiveTriangles)
        return AppendList(first, count - count % 3, indices);
    // The caller has let through just lists and strips, so whatever is not a list is a strip here.
    return AppendStrip(first, count, indices);
}

} // namespace

bool ExtractCollisionMeshData(Mesh& mesh, DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices,
                              DynamicArray<uint16_t>& remap) {
    const size_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    if (!mesh.GetIsReadable()) {
        ReportLogMessage(
            "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible", 0, "",
            0, kLogError, mesh.GetInstanceID(), 0);
        return false;
    }
    if (!positions.resize_uninitialized(vertexCount))
        return false;
    mesh.GetVertices(positions.data());
    indices.clear();
    for (size_t i = 0; i < mesh.GetSubMeshCount(); ++i) {
        // One submesh of another topology fails the whole mesh, even when earlier submeshes have
        // already been appended; the output arrays are then left partly filled.
        const int32_t topology = mesh.GetSubMesh(i).topology;
        if (topology != kPrimitiveTriangles && topology != kPrimitiveTriangleStrip) {
            ReportLogMessage("Failed to extract collision data: non-triangle mesh.", 0, "", 0, kLogError, 0,
                             0);
            return false;
        }
        if (!AppendSubMesh(mesh, i, indices))
            return false;
    }
    // An index past the vertices would address memory the mesh does not have.
    for (uint16_t index : indices)
        if (index >= vertexCount)
            return false;
    // Runs after the range check, so welding sees just indices that lie within the positions.
    WeldVertices(positions, indices, remap);
    return true;
}

bool CookCollisionMesh(Mesh& mesh, bool convex, const Matrix3x3f& scale, int scaleType,
                       MemoryStream& stream) {
    DynamicArray<Vector3f> positions(kMemPhysics);
    DynamicArray<uint16_t> indices(kMemPhysics);
    DynamicArray<uint16_t> remap(kMemPhysics);
    if (!ExtractCollisionMeshData(mesh, positions, indices, remap))
        return false;
    // The scale goes onto the extracted copy, so the mesh keeps its own vertices. It comes after
    // welding, which therefore compares unscaled positions.
    if (scaleType != kScaleNone)
        for (Vector3f& position : positions)
            position = scale.MultiplyVector3(position);
    // The kit wants more than one triangle; a lone one is cooked twice.
    if (indices.size() == 3)
        for (size_t i = 0; i < 3; ++i)
            indices.push_back(indices[i]);
    // A hull is described by its points alone; the flag has the kit compute the faces, and the
    // extracted indices are not passed on.
    if (convex) {
        Kit::ConvexMeshDesc desc;
        desc.numVertices = uint32_t(positions.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = positions.data();
        desc.flags = Kit::kConvexComputeConvex;
        return Kit::Cooking::cookConvexMesh(desc, stream);
    }
    Kit::TriangleMeshDesc desc;
    desc.numVertices = uint32_t(positions.size());
    // A lone triangle, doubled above, counts as 6 / 3 = 2 here.
    desc.numTriangles = uint32_t(indices.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = positions.data();
    desc.triangles = indices.data();
    // A mirroring scale reverses the winding: with x negated, a counter-clockwise triangle turns
    // clockwise. The flip flag makes up for it so that the faces still point outwards.
    desc.flags =
        Kit::kMesh16BitIndices | ((scaleType & kScaleMirrored) != 0 ? uint32_t(Kit::kMeshFlipNormals) : 0u);
    return Kit::Cooking::cookTriangleMesh(desc, stream);
}

MemoryStream* CookCollisionMeshToStream(Mesh& mesh, bool convex) {
    auto* stream = ORVEX_NEW(MemoryStream, kMemPhysics);
    Matrix3x3f identity;
    identity.SetIdentity();
    // With kScaleNone the matrix is never applied; the identity merely fills the parameter.
    if (CookCollisionMesh(mesh, convex, identity, kScaleNone, *stream))
        return stream;
    ORVEX_DELETE(stream, kMemPhysics);
    return nullptr;
}

void* CreateKitMeshFromStream(bool convex, MemoryStream& stream) {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    // Cooking leaves the stream at its end, and an earlier creation may have read it; rewinding
    // lets one cooked stream serve several creations.
    stream.Rewind();
    return convex ? static_cast<void*>(sdk->createConvexMesh(stream)) : sdk->createTriangleMesh(stream);
}

void* CreateKitCollisionMesh(Mesh& mesh, bool convex, const Matrix3x3f& scale, int scaleType) {
    MemoryStream stream;
    if (!CookCollisionMesh(mesh, convex, scale, scaleType, stream))
        return nullptr;
    return CreateKitMeshFromStream(convex, stream);
}

void ReleaseKitMesh(bool convex, void* kitMesh) {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr || kitMesh == nullptr)
        return;
    // The void pointer carries no type, so a flag that differs from the one used at creation would
    // cast to the wrong class.
    if (convex)
        sdk->releaseConvexMesh(*static_cast<Kit::ConvexMesh*>(kitMesh));
    else
        sdk->releaseTriangleMesh(*static_cast<Kit::TriangleMesh*>(kitMesh));
}

} // namespace Orvex
