// Runtime/Meshes/Mesh.h
#pragma once
// The mesh asset: vertices in a VertexData, 16-bit indices in sub-meshes with their topology, skin,
// bind poses and blend shapes, local bounds, and the runtime state that ties it to the device, to
// physics and to the components that use it.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/MeshCollisionData.h"
#include "Runtime/Meshes/MeshRendererUser.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/MeshStoredRecords.h"
#include "Runtime/Meshes/MeshUserNode.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class MessageRecord;
struct IndexBufferData;

// Sub-mesh topologies are the device's primitive kinds, 0 to 5.
using TopologyKind = GfxPrimitiveType;
constexpr int32_t kLastTopology = kPrimitivePoints;

// Flags of Mesh::SetIndices.
enum MeshIndicesFlags : uint32_t {
    kIndices16Bit = 1,
    kIndicesMarkCollisionDirty = 4,
    // Reserve only: the caller writes the indices in place afterwards.
    kIndicesReserveOnly = 8,
    kIndicesWholeMeshRange = 0x10,
    kIndicesKeepBounds = 0x20,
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
    static constexpr int32_t kVersion = 8;
    // Indices address at most this many vertices.
    static constexpr uint32_t kMaxVertexCount = 65536;

    explicit Mesh(MemLabelId label = kMemGeometry, ObjectCreationMode mode = kCreateObjectDefault);
    ~Mesh() override;

    int32_t GetClassID() const override { return kClassID; }
    // The release before destruction: users told, device buffer and collision meshes released.
    bool MainThreadCleanup() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override;

    // Read access.
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    size_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    const VertexData& GetVertexData() const { return m_VertexData; }
    size_t GetSubMeshCount() const { return m_SubMeshes.size(); }
    const SubMesh& GetSubMesh(size_t index) const { return m_SubMeshes[index]; }
    size_t GetTotalIndexCount() const { return m_IndexBuffer.size() / 2; }
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    // Null unless the whole range of the sub-mesh lies inside the index buffer.
    const uint16_t* GetSubMeshIndexPointer(size_t index) const;
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t compression) { m_StreamCompression = compression; }
    int32_t GetRuntimeMeshID() const { return m_RuntimeMeshID; }
    int32_t GetInstanceOwner() const { return m_InstanceOwner; }
    void SetInstanceOwner(int32_t owner) { m_InstanceOwner = owner; }
    bool GetVerticesDirty() const { return m_VerticesDirty; }
    bool GetIndicesDirty() const { return m_IndicesDirty; }

    // Skin, bind poses and blend shapes. The setters wait for skinning and drop the skin caches.
    const std::vector<StoredBoneInfluence>& GetSkin() const { return m_Skin; }
    void SetBoneWeights(const BoneInfluence* weights, size_t count);
    const std::vector<StoredMatrix>& GetBindPose() const { return m_BindPose; }
    void SetBindPoses(const Matrix4x4f* poses, size_t count);
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    // One name hash per bind pose, for skeletons bound by name.
    const std::vector<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    void SetBlendShapeData(const BlendShapeData& shapes);

    // Layouts this mesh uses on this device.
    StreamsLayout GetStreamsLayout() const;
    ChannelsLayout GetChannelsLayout() const;
    // Answers the channels newly added.
    uint32_t ResizeVertices(uint32_t count, uint32_t mask, const StreamsLayout& streams,
                            const ChannelsLayout& channels);
    uint32_t ReformatVertices(uint32_t count, uint32_t mask);
    void MarkDynamic() { m_IsDynamic = true; }
    bool IsDynamic() const { return m_IsDynamic; }

    // Change tracking.
    void SetChannelsDirty(uint32_t mask, bool indicesChanged);
    void NotifyUsers(const MessageRecord& message);
    // Skinning hands the mesh to a job after recording a fence; every change waits on it first.
    void SetSkinningFence(uint32_t fence);
    void WaitForSkinningFence();
    void SwizzleVertexColors();

    // Skin-derived data, cached until an edit or a load drops it.
    // bonesPerVertex 4: the skin; 2: BoneInfluence2 records; 1: int32 bone indices; else null.
    const void* GetBoneWeights(int32_t bonesPerVertex);
    int32_t GetMaxBoneIndex();
    const std::vector<MinMaxAABB>& GetCachedBoneBounds();

    // Users link their own node at the end of the list; each is told of changes and of the end.
    void AddObjectUser(MeshUserNode& node) { node.InsertBefore(m_ObjectUsers); }
    // One-frame renderers: told of the mesh's end (event 0) and of every bounds change (event 1).
    void AddRendererUser(MeshRendererUser& user) { user.LinkAfter(m_RendererUsers); }
    void NotifyRendererUsers(int32_t event);

    void* GetSharedTriangleCollisionMesh() { return m_CollisionData.GetTriangleMesh(*this); }
    void* GetSharedConvexCollisionMesh() { return m_CollisionData.GetConvexMesh(*this); }
    bool HasGeometryChangedSinceCollisionMesh() const { return m_CollisionData.IsDirty(); }
    MeshCollisionData& GetCollisionData() { return m_CollisionData; }

    // Editing. The vertex setters do nothing on meshes with stream compression.
    void SetVertices(const Vector3f* positions, size_t count);
    void SetVertices(const std::vector<Vector3f>& positions) { SetVertices(positions.data(), positions.size()); }
    void SetNormals(const Vector3f* normals, size_t count);
    void SetTangents(const Vector4f* tangents, size_t count);
    void SetUv(int32_t set, const Vector2f* uvs, size_t count);
    void SetColors(const ColorRGBA32* colors, size_t count);
    void GetVertices(Vector3f* out) const;
    void GetUv(int32_t set, Vector2f* out) const;
    void InitChannelsToDefault(uint32_t begin, uint32_t count, uint32_t mask);

    void SetSubMeshCount(size_t count, bool recomputeBounds = true);
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int32_t topology, uint32_t flags);
    bool SetIndices(size_t subMesh, const std::vector<uint16_t>& indices, TopologyKind topology) {
        return SetIndices(indices.data(), uint32_t(indices.size()), uint32_t(subMesh), topology, kIndices16Bit);
    }
    bool SetTriangles(const uint32_t* indices, uint32_t count, uint32_t subMesh, int32_t topology) {
        return SetIndices(indices, count, subMesh, topology, kIndicesMarkCollisionDirty);
    }
    void GetTriangles(std::vector<uint32_t>& out) const;
    void AppendTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const;
    size_t GetPrimitiveCount() const;

    // For a builder that writes every index itself: the sub-meshes replaced by triangle lists of
    // these index counts laid back to back, their indices answered (zero until written in place);
    // their vertex ranges and bounds wait for SetSubMeshRange. Nothing is checked or announced.
    uint16_t* ReserveSubMeshIndices(const uint32_t* indexCounts, size_t subMeshCount);
    void SetSubMeshRange(size_t subMesh, uint32_t firstVertex, uint32_t vertexCount, const AABB& bounds);

    void RecalculateBounds();
    void ComputeBounds();
    void RecalculateSubMeshBounds(uint32_t subMesh);
    void UpdateSubMeshVertexRange(uint32_t subMesh);
    void SetBounds(const AABB& bounds);
    void Clear(bool keepVertexLayout);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

    // The shared device buffer with at least the channels of the mask (0: the position), uploaded
    // when dirty; null for a mesh without indices.
    VBO* GetSharedVBO(uint32_t mask);
    void UploadToVBO(uint32_t mask);
    bool CopyToVBO(uint32_t mask, VBO& target);
    void GetVertexBufferData(VertexBufferData& out, uint32_t requested);
    void GetIndexBufferData(IndexBufferData& out) const;
    uint32_t GetChannelsInBuffer() const { return m_ChannelsInBuffer; }

    // The stored form (raw, or compressed at the mesh's level in files).
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The path hash of the skinning root bone; 0 when the mesh names none.
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }

private:
    friend class CompressedMesh;
    void DropSkinCaches();
    // Checks a file mesh's parts against each other; a failing part is dropped with one error.
    void CheckLoadedData();
    void NotifyBoundsChanged();
    void ResizeSubMeshIndices(uint32_t subMesh, uint32_t count);
    template <class T>
    void SetChannel(int32_t channel, const T* values, size_t count, const char* name, bool setChannelsDirty);
    void EnsureColorChannel(uint32_t requested);
    void FinishLoading();
    void ReleaseRuntimeMeshID();

    std::vector<SubMesh> m_SubMeshes;
    BlendShapeData m_Shapes;
    std::vector<StoredMatrix> m_BindPose;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<StoredBoneInfluence> m_Skin;
    VertexData m_VertexData;
    AABB m_LocalAABB;
    int32_t m_MeshUsageFlags = 0;

    int32_t m_RuntimeMeshID = 0;
    int32_t m_InstanceOwner = 0;
    VBO* m_SharedBuffer = nullptr;
    uint32_t m_ChannelsInBuffer = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    bool m_ColorsInDeviceOrder = false;
    bool m_SkinningPending = false;
    uint32_t m_SkinningFence = 0;
    MeshUserNode m_ObjectUsers;
    MeshRendererUser* m_RendererUsers = nullptr;
    MeshCollisionData m_CollisionData;
    std::vector<MinMaxAABB> m_BoneBoundsCache;
    std::vector<BoneInfluence2> m_TwoBoneSkinCache;
    std::vector<int32_t> m_OneBoneSkinCache;
    int32_t m_MaxBoneIndexCache = -1;
};

ORVEX_DECLARE_CLASS(Mesh)

} // namespace Orvex
