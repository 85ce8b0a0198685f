// Runtime/Meshes/Mesh.h
#pragma once
// The mesh asset, so far in its least form: positions, 16-bit indices in sub-meshes with their
// topology, local bounds, the readable and collision-usage flags, its users and the collision
// meshes physics cooks from it.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/MeshCollisionData.h"
#include "Runtime/Meshes/MeshUserNode.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class MessageRecord;

enum TopologyKind : int32_t {
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

struct SubMesh {
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class Mesh : public NamedObject {
public:
    static constexpr int32_t kClassID = 43;

    explicit Mesh(MemLabelId label = kMemGeometry, ObjectCreationMode mode = kCreateObjectDefault);
    ~Mesh() override;

    static constexpr int32_t kVersion = 8;

    int32_t GetClassID() const override { return kClassID; }
    bool MainThreadCleanup() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override;

    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    void SetBounds(const AABB& bounds) { m_LocalAABB = bounds; }

    size_t GetVertexCount() const { return m_Vertices.size(); }
    const std::vector<Vector3f>& GetVertices() const { return m_Vertices; }
    void SetVertices(const std::vector<Vector3f>& vertices);

    size_t GetSubMeshCount() const { return m_SubMeshes.size(); }
    const SubMesh& GetSubMesh(size_t index) const { return m_SubMeshes[index]; }
    // Null when the sub-mesh's first byte is not inside the index buffer.
    const uint16_t* GetSubMeshIndexPointer(size_t index) const;
    size_t GetTotalIndexCount() const { return m_IndexBuffer.size(); }
    void SetSubMeshCount(size_t count);
    // Replaces one sub-mesh's indices, keeping the sub-meshes' ranges contiguous.
    void SetIndices(size_t subMesh, const std::vector<uint16_t>& indices, TopologyKind topology);
    // The primitives all sub-meshes hold, by their topology.
    size_t GetPrimitiveCount() const;

    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }

    // Users link their own node at the end of the list; each is told of changes and of the end.
    void AddObjectUser(MeshUserNode& node) { node.InsertBefore(m_ObjectUsers); }
    void NotifyUsers(const MessageRecord& message);

    void* GetSharedTriangleCollisionMesh() { return m_CollisionData.GetTriangleMesh(*this); }
    void* GetSharedConvexCollisionMesh() { return m_CollisionData.GetConvexMesh(*this); }
    // The positions or indices changed after a shared collision mesh was made from them.
    bool HasGeometryChangedSinceCollisionMesh() const { return m_CollisionData.IsDirty(); }
    MeshCollisionData& GetCollisionData() { return m_CollisionData; }

    // The stored form: every field in its place, the vertex data holding positions alone.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void SetChannelsDirty(bool positions, bool indices);

    std::vector<SubMesh> m_SubMeshes;
    std::vector<uint16_t> m_IndexBuffer;
    std::vector<Vector3f> m_Vertices;
    AABB m_LocalAABB;
    bool m_IsReadable = true;
    int32_t m_MeshUsageFlags = 0;
    MeshUserNode m_ObjectUsers;
    MeshCollisionData m_CollisionData;
};

ORVEX_DECLARE_CLASS(Mesh)

} // namespace Orvex
