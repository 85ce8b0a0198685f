/*
 * Carries a mesh through loading, change and release, and keeps the data derived from its skin.
 * Loading checks the parts, brings the vertices to the layouts the mesh uses and, for unskinned
 * meshes, uploads them, after which the CPU vertices may be freed. Changes to the vertex layout or
 * the skin first wait for the skinning fence, since a job may still be using the data. Skin caches
 * are built on demand and must be cleared by whatever changes their sources. Components and
 * renderers sit in two linked lists, through which they hear of changes and of the mesh's end.
 */
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Core/Utilities/IndexFreeList.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// Tested as a bit of the awake mode, so other bits may be set with it.
constexpr int32_t kAwakeLoadedFromFile = 1;

// Runtime mesh IDs: small, unique among live meshes, the most recently freed reused first. The list
// goes with the runtime's clean-up, while the memory it came from still exists.
IndexFreeList* g_RuntimeMeshIDs = nullptr;

IndexFreeList& RuntimeMeshIDs() {
    if (g_RuntimeMeshIDs == nullptr)
        g_RuntimeMeshIDs = new IndexFreeList();
    return *g_RuntimeMeshIDs;
}

void ReleaseRuntimeMeshIDs() {
    delete g_RuntimeMeshIDs;
    // Reset so that a later call makes a new list instead of using the deleted one.
    g_RuntimeMeshIDs = nullptr;
}

// The value is never read; initializing it is what registers the callbacks.
[[maybe_unused]] const bool g_RuntimeMeshIDsRegistered =
    RegisterInitAndCleanupCallbacks([] { RuntimeMeshIDs(); }, &ReleaseRuntimeMeshIDs, 0);

} // namespace

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_SubMeshes(1) {
    // The list is circular with this node as its head, so a walk ends when it comes back to
    // m_ObjectUsers.
    m_ObjectUsers.MakeHead();
}

Mesh::~Mesh() {
    // May be the second run, when the owner has already called it. The buffer pointer and the ID
    // are zeroed when released, so neither is released twice.
    MainThreadCleanup();
    // Users can outlive the mesh, so none may keep links into it. Each Unlink must take its node
    // out of the list, or these loops would not end.
    while (m_ObjectUsers.GetNext() != &m_ObjectUsers)
        m_ObjectUsers.GetNext()->Unlink();
    m_ObjectUsers.Unlink();
    while (m_RendererUsers != nullptr)
        m_RendererUsers->Unlink();
}

bool Mesh::MainThreadCleanup() {
    // Comes first because a skinning job may still be reading the mesh. The users are told next,
    // while the collision data, device buffer and ID they may ask about still exist.
    WaitForSkinningFence();
    NotifyUsers(kOnDidModifyMeshDelete);
    NotifyRendererUsers(0);
    m_CollisionData.Release();
    if (m_SharedBuffer != nullptr) {
        GetGfxDevice().DeleteVBO(m_SharedBuffer);
        m_SharedBuffer = nullptr;
    }
    ReleaseRuntimeMeshID();
    return true;
}

void Mesh::ReleaseRuntimeMeshID() {
    if (m_RuntimeMeshID != 0)
        RuntimeMeshIDs().Free(static_cast<uint32_t>(m_RuntimeMeshID));
    // Zero means no ID: it makes a repeated release harmless and lets OnLoaded hand out a new one.
    m_RuntimeMeshID = 0;
}

void Mesh::OnLoadedThreaded() {
    m_CollisionData.PrepareThreaded(*this);
}

void Mesh::OnLoaded(int32_t awakeMode) {
    // Runs before anything below reads the parts, since data from a file may disagree with itself.
    if (awakeMode & kAwakeLoadedFromFile)
        CheckLoadedData();
    m_CollisionData.FinishLoading(awakeMode);
    FinishLoading();
    // A mesh loaded again keeps the ID it already has.
    if (m_RuntimeMeshID == 0)
        m_RuntimeMeshID = static_cast<int32_t>(RuntimeMeshIDs().Allocate());
}

void Mesh::FinishLoading() {
    DropSkinCaches();
    // Same vertices and channels, but possibly another layout: Decompress, for one, leaves floats
    // in the default channel layout and chose the streams before the skin was restored.
    ReformatVertices(static_cast<uint32_t>(GetVertexCount()), GetAvailableChannels());
    SwizzleVertexColors();
    // A skinned mesh gets no upload here, and neither does any mesh without a device; both keep
    // their CPU data.
    if (!m_Skin.empty() || !IsGfxDevicePresent())
        return;
    if (m_IsReadable) {
        UploadToVBO(GetAvailableChannels());
        return;
    }
    // The CPU copies go once the device holds the data, so colours must be in the first upload.
    const uint32_t colour = m_KeepVertices ? 0u : (1u << kShaderChannelColor);
    UploadToVBO(GetAvailableChannels() | colour);
    // Without a buffer the CPU vertices are the only copy, so they must stay.
    if (m_SharedBuffer == nullptr)
        return;
    // A buffer that still reads the source vertices would be left pointing at freed memory.
    if (!m_KeepVertices && !m_SharedBuffer->IsUsingSourceVertices()) {
        m_VertexData.Deallocate();
        m_SharedBuffer->UnloadSourceVertices();
    }
    // The index copy stays whatever m_KeepIndices says: a device buffer keeps pointing at it to turn
    // quads into triangles at each draw and to fill itself again after a lost context.
}

StreamsLayout Mesh::GetStreamsLayout() const {
    return !m_Skin.empty() || !m_Shapes.channels.empty() ? kStreamsLayoutSkinned : kStreamsLayoutSingle;
}

ChannelsLayout Mesh::GetChannelsLayout() const {
    // Without half-float support the setting counts as 0, so even byte normals fall back to the
    // default layout.
    const uint8_t compression = GetGfxDeviceCaps().hasVertexHalfFloat ? m_StreamCompression : 0;
    if (compression == 2)
        return kChannelsLayoutByteNormals;
    return compression == 1 ? kChannelsLayoutHalf : kChannelsLayoutDefault;
}

uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t mask, const StreamsLayout& streams,
                              const ChannelsLayout& channels) {
    // Must be read before the resize, because the result compares against it: going from channels
    // 0x3 to 0x9 answers 0x8. Channels that were removed are not reported.
    const uint32_t before = GetAvailableChannels();
    if (count == GetVertexCount() && mask == before && m_VertexData.ConformsToStreamsLayout(streams) &&
        m_VertexData.ConformsToChannelsLayout(channels))
        return 0;
    WaitForSkinningFence();
    m_VertexData.Resize(count, mask, streams, channels);
    // Influences are per vertex, so they follow the count, and added vertices get default ones. An
    // empty skin stays empty, as that is what marks the mesh as unskinned.
    if (!m_Skin.empty())
        m_Skin.resize(count, StoredBoneInfluence());
    return GetAvailableChannels() & ~before;
}

uint32_t Mesh::ReformatVertices(uint32_t count, uint32_t mask) {
    return ResizeVertices(count, mask, GetStreamsLayout(), GetChannelsLayout());
}

void Mesh::SetChannelsDirty(uint32_t mask, bool indicesChanged) {
    // Flags are only added here, so a later call with a smaller mask does not hide an earlier
    // change.
    m_VerticesDirty |= mask != 0;
    m_IndicesDirty |= indicesChanged;
    // Collision meshes and bone bounds depend on shape alone: a change of colours marks the
    // vertices dirty but leaves both as they are.
    if ((mask & (1u << kShaderChannelVertex)) != 0 || indicesChanged) {
        m_CollisionData.MarkDirty();
        m_BoneBoundsCache.clear();
    }
    NotifyUsers(kOnDidModifyMesh);
}

// The next node is read first: a user may unlink itself while it handles the message.
void Mesh::NotifyUsers(const MessageRecord& message) {
    const MessagePayload payload = MessagePayload::Address(kClassID, this);
    for (MeshUserNode* node = m_ObjectUsers.GetNext(); node != &m_ObjectUsers;) {
        MeshUserNode* next = node->GetNext();
        // Nodes without an owner stay in the list and are passed over.
        if (node->GetOwner() != nullptr)
            SendMessageToObject(*node->GetOwner(), message, payload);
        node = next;
    }
}

void Mesh::NotifyBoundsChanged() {
    NotifyUsers(kOnDidModifyMeshBounds);
    NotifyRendererUsers(1);
}

// As with the object users, the next user is read first: one may unlink itself when told.
void Mesh::NotifyRendererUsers(int32_t event) {
    for (MeshRendererUser* user = m_RendererUsers; user != nullptr;) {
        MeshRendererUser* next = user->m_Next;
        if (event == 0)
            user->OnMeshDeleted();
        else if (event == 1)
            user->OnMeshBoundsChanged();
        user = next;
    }
}

void Mesh::SetSkinningFence(uint32_t fence) {
    // Only the latest fence is kept.
    m_SkinningFence = fence;
    m_SkinningPending = true;
}

void Mesh::WaitForSkinningFence() {
    // The pending flag, not the fence's value, tells whether there is something to wait for. It
    // also spares the device call when no skinning has started.
    if (!m_SkinningPending)
        return;
    GetGfxDevice().WaitOnCPUFence(m_SkinningFence);
    m_SkinningPending = false;
}

// No device here asks for swizzled colours and the conversion keeps the bytes, so only the flag moves.
void Mesh::SwizzleVertexColors() {
    m_ColorsInDeviceOrder = false;
}

void Mesh::DropSkinCaches() {
    m_BoneBoundsCache.clear();
    m_TwoBoneSkinCache.clear();
    m_OneBoneSkinCache.clear();
    // -1 means not yet computed; 0 is a real answer.
    m_MaxBoneIndexCache = -1;
}

void Mesh::SetBoneWeights(const BoneInfluence* weights, size_t count) {
    WaitForSkinningFence();
    m_Skin.resize(count);
    // Copied byte for byte, so StoredBoneInfluence must keep the layout of BoneInfluence. With a
    // count of 0 the pointer is not read and the mesh becomes unskinned.
    if (count != 0)
        std::memcpy(m_Skin.data(), weights, count * sizeof(BoneInfluence));
    DropSkinCaches();
}

void Mesh::SetBindPoses(const Matrix4x4f* poses, size_t count) {
    m_BindPose.resize(count);
    if (count != 0)
        std::memcpy(m_BindPose.data(), poses, count * sizeof(Matrix4x4f));
    // Needed even when the count stays the same, because GetCachedBoneBounds judges its cache by
    // size alone. The other skin caches do not depend on the poses.
    m_BoneBoundsCache.clear();
}

void Mesh::SetBlendShapeData(const BlendShapeData& shapes) {
    WaitForSkinningFence();
    m_Shapes = shapes;
    // Blend shapes move vertices, which widens the bone bounds.
    m_BoneBoundsCache.clear();
}

// The pointer leads into the mesh's own storage and holds only until the skin changes or its
// caches are dropped.
const void* Mesh::GetBoneWeights(int32_t bonesPerVertex) {
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2) {
        if (m_TwoBoneSkinCache.empty()) {
            m_TwoBoneSkinCache.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v) {
                const BoneInfluence& in = m_Skin[v];
                BoneInfluence2& out = m_TwoBoneSkinCache[v];
                // The first two weights are scaled to add up to 1: 0.5 and 0.25 become 0.667 and
                // 0.333.
                const float sum = in.weight[0] + in.weight[1];
                // Two zero weights would divide by zero: the first bone then takes it all.
                out.weight[0] = sum != 0.0f ? in.weight[0] / sum : 1.0f;
                out.weight[1] = sum != 0.0f ? in.weight[1] / sum : 0.0f;
                out.boneIndex[0] = in.boneIndex[0];
                out.boneIndex[1] = in.boneIndex[1];
            }
        }
        return m_TwoBoneSkinCache.data();
    }
    if (bonesPerVertex == 1) {
        if (m_OneBoneSkinCache.empty()) {
            m_OneBoneSkinCache.resize(m_Skin.size());
            // Takes the first slot as it stands, without looking for the heaviest weight.
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_OneBoneSkinCache[v] = m_Skin[v].boneIndex[0];
        }
        return m_OneBoneSkinCache.data();
    }
    return nullptr;
}

int32_t Mesh::GetMaxBoneIndex() {
    if (m_MaxBoneIndexCache == -1) {
        m_MaxBoneIndexCache = 0;
        // Slots with zero weight count too. An unskinned mesh answers 0.
        for (const BoneInfluence& influence : m_Skin)
            for (int32_t bone : influence.boneIndex)
                // A negative index names no bone either: it counts as beyond every bone.
                m_MaxBoneIndexCache = std::max(m_MaxBoneIndexCache, bone < 0 ? INT32_MAX : bone);
    }
    return m_MaxBoneIndexCache;
}

const std::vector<MinMaxAABB>& Mesh::GetCachedBoneBounds() {
    // A cleared cache differs in size from the poses and is rebuilt; with no poses both are empty
    // and there is nothing to build.
    if (m_BoneBoundsCache.size() == m_BindPose.size())
        return m_BoneBoundsCache;
    m_BoneBoundsCache.assign(m_BindPose.size(), MinMaxAABB());
    // The skin may be set with a count other than the vertex count, so only vertices that have
    // both are used.
    const size_t count = std::min(GetVertexCount(), m_Skin.size());
    // The box each vertex can reach. Every shape offset is applied alone to the base position: x =
    // 1 with offsets 0.5 and -0.25 gives 0.75 to 1.5.
    std::vector<Vector3f> low(count), high(count);
    const StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    if (positions.IsNull())
        return m_BoneBoundsCache;
    for (size_t v = 0; v < count; ++v)
        low[v] = high[v] = positions.Get(v);
    for (const BlendShapeVertex& moved : m_Shapes.vertices) {
        if (moved.index >= count)
            continue;
        Vector3f p = positions.Get(moved.index);
        p += moved.vertex;
        for (int axis = 0; axis < 3; ++axis) {
            low[moved.index][axis] = std::min(low[moved.index][axis], p[axis]);
            high[moved.index][axis] = std::max(high[moved.index][axis], p[axis]);
        }
    }
    for (size_t v = 0; v < count; ++v)
        for (int i = 0; i < 4; ++i) {
            const int32_t bone = m_Skin[v].boneIndex[i];
            // Slots without weight and bones without a pose add nothing; a bone that no vertex
            // uses keeps its default bounds.
            if (m_Skin[v].weight[i] <= 0.0f || bone < 0 || size_t(bone) >= m_BindPose.size())
                continue;
            // The bind pose takes both corners from mesh space into the bone's space, where the
            // bounds are kept.
            m_BoneBoundsCache[size_t(bone)].Encapsulate(m_BindPose[size_t(bone)].MultiplyPoint3(low[v]));
            m_BoneBoundsCache[size_t(bone)].Encapsulate(m_BindPose[size_t(bone)].MultiplyPoint3(high[v]));
        }
    return m_BoneBoundsCache;
}

ORVEX_IMPLEMENT_CLASS(Mesh, Mesh::kClassID, NamedObject::kClassID)

} // namespace Orvex
