// MeshRenderer::RenderBatch: runs of queued mesh renderers cut into static batches over a combined
// mesh, dynamic batches of small meshes transformed on the CPU, and one-by-one draws.
#include "Runtime/Renderers/MeshRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Renderers/BatchRenderer.h"

#include <algorithm>
#include <bit>

namespace Orvex {

namespace {

constexpr uint32_t kDynamicBatchIndexLimit = 32000;
constexpr uint32_t kDynamicBatchVertexLimit = 65536;
constexpr uint32_t kDynamicMeshVertexLimit = 300;
constexpr uint32_t kDynamicMeshAttributeLimit = 900;
constexpr int32_t kUniformScaleBit = 1;
constexpr int32_t kNonUniformScale = 2;

// Null for a mesh without sub-meshes, which draws and batches nothing.
const SubMesh* GetSubMeshClamped(const Mesh& mesh, int32_t index) {
    const size_t count = mesh.GetSubMeshCount();
    if (count == 0)
        return nullptr;
    // The cast turns a negative index into a very large one, so it selects the last sub-mesh, as
    // does any index past the end: index 5 of 3 sub-meshes gives sub-mesh 2.
    return &mesh.GetSubMesh(std::min<size_t>(static_cast<uint32_t>(index), count - 1));
}

bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount) {
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() || vertexCount > kDynamicMeshVertexLimit)
        return false;
    // The cost of a mesh is its vertices times the requested channels. With 3 channels the full
    // 300 vertices are allowed (900), with 5 channels only 180.
    return vertexCount * static_cast<uint32_t>(std::popcount(channelMask)) <= kDynamicMeshAttributeLimit;
}

// The strip joins a batch adds: one index for the first strip, three for each joined one.
uint32_t BatchedIndexCount(const SubMesh& subMesh, bool first) {
    if (subMesh.topology != kPrimitiveTriangleStrip)
        return subMesh.indexCount;
    // Strips of 10 and 6 indices count as 11 and 9, 20 in all.
    return subMesh.indexCount + (first ? 1 : 3);
}

// What the walk needs of one queued entry.
struct Entry {
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    VBO* buffer = nullptr;
    const SubMesh* subMesh = nullptr;

    // False for an entry that draws nothing: no mesh, no buffer, no sub-mesh.
    bool Resolve(const BatchInstance& instance, uint32_t channelMask) {
        // Each step depends on the one before it, so a missing mesh or buffer carries through as
        // null and only the sub-mesh needs testing at the end.
        renderer = static_cast<MeshRenderer*>(instance.renderer);
        mesh = renderer->GetMeshUsedForRendering();
        buffer = mesh != nullptr ? mesh->GetSharedVBO(channelMask) : nullptr;
        subMesh = buffer != nullptr ? GetSubMeshClamped(*mesh, instance.subsetIndex) : nullptr;
        return subMesh != nullptr;
    }
};

// Walks the queue once, front to back. Each run starts at the first entry not yet handled, grows
// while later entries are compatible with its first one, and is then drawn as a batch or entry by
// entry. The instances and channel bindings are borrowed and must outlive the walk.
class MeshBatchWalk {
public:
    // Reads the first instance, so count must be at least 1. The instance scale is saved here
    // because a dynamic batch sets the device's scale to 1 and single draws have to put it back.
    MeshBatchWalk(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels)
        : m_Instances(instances), m_Count(count), m_Channels(channels), m_Device(GetGfxDevice()),
          m_Scale(m_Device.GetBuiltinParamValues().GetInstanceScale().w),
          m_Properties(instances[0].renderer) {
        const BuildSettings* settings = GetBuildSettingsPtr();
        // Without build settings, dynamic batching is on.
        m_Dynamic = settings == nullptr || settings->GetEnableDynamicBatching();
    }

    void Run() {
        // The loops flush whenever the custom properties change: every entry shares the first's.
        m_Properties->ApplyCustomPropertiesToDevice();
        for (size_t i = 0; i < m_Count;)
            i = DrawRunFrom(i);
    }

private:
    uint32_t Mask() const { return m_Channels.sourceMask; }

    // Answers the entry after the run that starts at i.
    size_t DrawRunFrom(size_t i) {
        // The result is always greater than i, which is what ends the loop in Run. An entry that
        // draws nothing is stepped over alone.
        Entry first;
        if (!first.Resolve(m_Instances[i], Mask()))
            return i + 1;
        // Channels that are both requested and present in the mesh; entries with a different set
        // cannot share a batch.
        const uint32_t available = first.mesh->GetChannelsInBuffer() & Mask();
        const bool isStatic = first.renderer->IsStaticBatched();
        return isStatic ? DrawStaticRun(i, first, available) : DrawDynamicRun(i, first, available);
    }

    // Compares an entry with the run's first one and fills next along the way. The caller must
    // have set m_Start, since the transform type is compared with the entry there. Cheap tests
    // come first, so a buffer is requested only once the topology matches.
    bool Joins(const BatchInstance& instance, const Entry& first, Entry& next, uint32_t available) const {
        if (instance.transformType != m_Instances[m_Start].transformType)
            return false;
        next.renderer = static_cast<MeshRenderer*>(instance.renderer);
        next.mesh = next.renderer->GetMeshUsedForRendering();
        if (next.mesh == nullptr)
            return false;
        next.subMesh = GetSubMeshClamped(*next.mesh, instance.subsetIndex);
        if (next.subMesh == nullptr || next.subMesh->topology != first.subMesh->topology)
            return false;
        next.buffer = next.mesh->GetSharedVBO(Mask());
        return next.buffer != nullptr && (next.mesh->GetChannelsInBuffer() & Mask()) == available;
    }

    size_t DrawStaticRun(size_t i, const Entry& first, uint32_t available) {
        m_Start = i;
        // Entries of one run share this index and the first entry's vertex buffer, so the whole
        // run can be drawn with the first mesh's index data and the first instance's matrix.
        const int32_t key = first.renderer->GetStaticBatchIndex();
        uint32_t indices = BatchedIndexCount(*first.subMesh, true);
        size_t end = i + 1;
        for (Entry next; end < m_Count; ++end) {
            const BatchInstance& instance = m_Instances[end];
            if (static_cast<MeshRenderer*>(instance.renderer)->GetStaticBatchIndex() != key ||
                !Joins(instance, first, next, available) || next.buffer != first.buffer)
                break;
            indices += BatchedIndexCount(*next.subMesh, false);
            // The entry that exceeds the limit stays out: the loop stops before end moves past it,
            // and it starts the next run.
            if (indices > GfxDevice::GetStaticBatchIndexLimit())
                break;
        }
        IndexBufferData indexData;
        first.mesh->GetIndexBufferData(indexData);
        // A single entry gains nothing from a batch, and without index data the ranges cannot be
        // batched, so the whole run is drawn entry by entry.
        if (end - i < 2 || indexData.indices == nullptr)
            return DrawOneByOne(i, end);
        m_Device.BeginStaticBatching(m_Channels, static_cast<GfxPrimitiveType>(first.subMesh->topology));
        for (size_t e = i; e < end; ++e) {
            const SubMesh& part = *GetSubMeshClamped(*first.mesh, m_Instances[e].subsetIndex);
            m_Device.StaticBatchMesh(part.firstVertex, part.vertexCount, indexData, part.firstByte, part.indexCount);
        }
        m_Device.EndStaticBatching(*first.buffer, m_Instances[i].worldMatrix, m_Instances[i].transformType,
                                   static_cast<int32_t>(first.mesh->GetChannelsInBuffer()));
        // The fence is inserted after the draw that reads the mesh's buffer and then recorded on
        // the mesh.
        first.mesh->SetSkinningFence(m_Device.InsertCPUFence());
        return end;
    }

    size_t DrawDynamicRun(size_t i, const Entry& first, uint32_t available) {
        m_Start = i;
        const SubMesh& sub = *first.subMesh;
        uint32_t indices = BatchedIndexCount(sub, true);
        // A first entry that cannot be batched is drawn alone, and the walk resumes at the very
        // next entry, which may still start a batch.
        if (!m_Dynamic || !CanDynamicBatch(*first.mesh, Mask(), sub.vertexCount) ||
            indices >= kDynamicBatchIndexLimit || sub.topology == kPrimitiveLineStrip)
            return DrawOneByOne(i, i + 1);
        uint32_t vertices = sub.vertexCount;
        size_t end = i + 1;
        for (Entry next; end < m_Count; ++end) {
            const BatchInstance& instance = m_Instances[end];
            // A statically batched entry ends the run so that it can begin a static run of its
            // own.
            if (static_cast<MeshRenderer*>(instance.renderer)->IsStaticBatched() ||
                !Joins(instance, first, next, available) ||
                !CanDynamicBatch(*next.mesh, Mask(), next.subMesh->vertexCount))
                break;
            const uint32_t moreVertices = vertices + next.subMesh->vertexCount;
            const uint32_t moreIndices = indices + BatchedIndexCount(*next.subMesh, false);
            // The totals are tested before they are stored, so vertices and indices describe only
            // the accepted entries. The vertex total stays at 65535 or less, while joined indices
            // may reach exactly 32000.
            if (moreVertices >= kDynamicBatchVertexLimit || moreIndices > kDynamicBatchIndexLimit)
                break;
            vertices = moreVertices;
            indices = moreIndices;
        }
        // A run with no vertices or indices has nothing to draw and is skipped whole.
        if (vertices == 0 || indices == 0)
            return end;
        if (end - i < 2)
            return DrawOneByOne(i, end);
        // The fence number is obtained before the batch because each mesh is marked with it while
        // being appended; the fence itself is inserted after the batch ends.
        const uint32_t fence = m_Device.GetNextCPUFence();
        m_Device.BeginDynamicBatching(m_Channels, available, vertices, indices,
                                      static_cast<GfxPrimitiveType>(sub.topology));
        for (size_t e = i; e < end; ++e)
            AppendToDynamicBatch(m_Instances[e], available, fence);
        int32_t type = m_Instances[i].transformType;
        // Normals the world matrices scaled are renormalized by the device.
        if ((type & kUniformScaleBit) != 0)
            type = (type & ~3) | kNonUniformScale;
        // The vertices already went through their world matrices, so no further scale may be
        // applied; DrawOneByOne restores the saved scale for later entries.
        m_Device.SetScaleParam(1.0f);
        m_Device.EndDynamicBatching(type);
        m_Device.InsertCPUFence();
        return end;
    }

    void AppendToDynamicBatch(const BatchInstance& instance, uint32_t available, uint32_t fence) {
        Mesh* mesh = static_cast<MeshRenderer*>(instance.renderer)->GetMeshUsedForRendering();
        if (mesh == nullptr)
            return;
        const SubMesh& part = *GetSubMeshClamped(*mesh, instance.subsetIndex);
        VertexBufferData vertexData;
        // Only the channels shared by the run are requested, matching the layout given to
        // BeginDynamicBatching.
        mesh->GetVertexBufferData(vertexData, available);
        IndexBufferData indexData;
        mesh->GetIndexBufferData(indexData);
        mesh->SetSkinningFence(fence);
        m_Device.DynamicBatchMesh(instance.worldMatrix, vertexData, part.firstVertex, part.vertexCount, indexData,
                                  part.firstByte, part.indexCount);
    }

    // Sets properties, scale and matrix for each entry, so a draw does not depend on what an
    // earlier batch left in the device. Entries that resolve to nothing are skipped, yet the range
    // still counts as handled and end is returned.
    size_t DrawOneByOne(size_t begin, size_t end) {
        for (size_t e = begin; e < end; ++e) {
            const BatchInstance& instance = m_Instances[e];
            Entry entry;
            if (!entry.Resolve(instance, Mask()))
                continue;
            m_Properties->ApplyCustomPropertiesToDevice();
            m_Device.SetScaleParam(m_Scale);
            m_Device.SetWorldMatrixAndType(instance.worldMatrix, instance.transformType);
            DrawVBOSubset(*entry.buffer, *entry.mesh, m_Channels, static_cast<uint32_t>(instance.subsetIndex));
        }
        return end;
    }

    const BatchInstance* m_Instances;
    size_t m_Count;
    const VertexChannelBindings& m_Channels;
    GfxDevice& m_Device;
    const float m_Scale;
    const BaseRenderer* m_Properties;
    bool m_Dynamic = true;
    // Index of the current run's first entry, set by both run methods before they call Joins.
    size_t m_Start = 0;
};

} // namespace

void MeshRenderer::RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels) {
    // The walk reads the first instance on construction, so an empty queue has to stop here.
    if (count == 0)
        return;
    MeshBatchWalk(instances, count, channels).Run();
}

} // namespace Orvex
