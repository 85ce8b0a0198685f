// The per-frame skinning of the visible skinned mesh renderers: one record each, bone matrices on
// the main thread or as animator jobs, the deformation on job workers or on the device.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// The channels that stream 0 of a deformed mesh may hold. Preparation only reports a stream with
// other channels and carries on with it.
constexpr uint32_t kPositionNormalTangentMask =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTangent);

// Settings that have not been loaded count as disabled, so skinning then stays on the CPU path.
bool IsGPUSkinningEnabled() {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->m_GpuSkinning;
}

// The channel's byte offset in a vertex of stream 0; -1 when the channel is not in that stream.
int32_t FirstStreamOffset(const VertexData& vertices, ShaderChannel channel) {
    // Zero is a valid offset, so absence needs its own value: callers test for >= 0. The dimension
    // is checked first because an absent channel's stream and offset mean nothing.
    const ChannelInfo& info = vertices.GetChannel(channel);
    return info.dimension != 0 && info.stream == 0 ? info.offset : -1;
}

// Fills the bone matrices of the animator-driven renderers and returns only when all are done.
// Workers receive pointers into the vector, so it must not grow or be destroyed before the wait
// ends. Without a scheduler or a group, or when a job is refused, the job runs on the calling
// thread.
void RunBoneMatrixJobs(std::vector<IAnimation::BoneMatrixJob>& jobs) {
    IAnimation* animation = GetIAnimation();
    IAnimation::BoneMatrixJobFunction function = animation != nullptr ? animation->GetBoneMatrixJobFunction() : nullptr;
    if (jobs.empty() || function == nullptr)
        return;
    JobScheduler* scheduler = GetJobScheduler();
    const int32_t group = scheduler != nullptr ? scheduler->BeginGroup(static_cast<int32_t>(jobs.size())) : -1;
    for (IAnimation::BoneMatrixJob& job : jobs)
        if (group < 0 || !scheduler->SubmitJob(group, function, &job, nullptr))
            function(&job);
    if (group >= 0)
        scheduler->WaitForGroup(group);
}

} // namespace

// Runs in strict phases: collect the records, finish the bone matrices, deform, then hand cloth
// its vertices. Matrices must be complete before the device loop, which uploads or reads them.
// Pass 1 gets flags 8, pass 0 gets 2 | 4 = 6, so pass 0 can never choose the GPU.
void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int32_t pass, std::vector<SkinnedMeshRenderer*>* skinned) {
    // The cloth's pass runs while the world plays: its bones keep their world orientation.
    const uint32_t flags = pass == 1 ? kSkinAllowGPU : kSkinIntoBuffer | kSkinTranslationRoot;
    MeshUserNode& head = GetSkinnedMeshList();
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<SkinMeshInfo> records;
    std::vector<IAnimation::BoneMatrixJob> jobs;
    for (MeshUserNode* node = head.GetNext(); node != &head; node = node->GetNext()) {
        SkinnedMeshRenderer& renderer = *static_cast<SkinnedMeshRenderer*>(node->GetOwner());
        // A renderer with a skinned cloth is skinned by the cloth's pass, the others by the frame's.
        if ((renderer.m_Cloth != nullptr) != (pass == 0))
            continue;
        SkinMeshInfo record;
        IAnimation::BoneMatrixJob job;
        if (!PrepareSkin(renderer, renderer.m_ChannelsInBuffer, flags, record, &job))
            continue;
        renderers.push_back(&renderer);
        records.push_back(record);
        // A source is set only when the matrices were left to a job; otherwise PrepareSkin has
        // already computed them, or the mesh has no skin. Such renderers are still deformed below.
        if (job.poseSource != nullptr)
            jobs.push_back(job);
    }
    RunBoneMatrixJobs(jobs);
    if (!renderers.empty()) {
        // Starts one past the end so that no index matches when nothing goes to the GPU. For CPU,
        // GPU, CPU, GPU it becomes 3; for three CPU records it stays 3 while i runs from 0 to 2.
        size_t lastGPU = records.size();
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].skinOnGPU)
                lastGPU = i;
        GfxDevice& device = GetGfxDevice();
        // Read before the loop because each mesh deformed on the CPU is stamped with this value;
        // the fence itself is inserted once, after EndSkinning.
        const uint32_t fence = device.GetNextCPUFence();
        device.BeginSkinning(static_cast<int32_t>(renderers.size()));
        for (size_t i = 0; i < renderers.size(); ++i)
            SkinOnDevice(*renderers[i], records[i], i == lastGPU, fence, flags);
        device.EndSkinning();
        device.InsertCPUFence();
    }
    if (pass == 0)
        HandSkinToCloth(renderers, records);
    // The move empties the local list, so it has to follow the cloth hand-over. It also replaces
    // the caller's earlier contents when nothing was skinned.
    if (skinned != nullptr)
        *skinned = std::move(renderers);
}

// The two lists run in parallel: record i describes the layout of renderer i's buffer. Normals and
// tangents are interleaved with the positions, so each pointer is the buffer start plus an offset
// within the vertex, and all share one stride. A missing channel is passed as null.
void SkinnedMeshRenderer::HandSkinToCloth(const std::vector<SkinnedMeshRenderer*>& renderers,
                                          const std::vector<SkinMeshInfo>& records) {
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    for (size_t i = 0; i < renderers.size(); ++i) {
        const SkinMeshInfo& record = records[i];
        uint8_t* vertices = renderers[i]->m_SkinBuffer.data();
        physics->UpdateSkinnedCloth(renderers[i]->m_Cloth, vertices,
                                    record.skinNormals ? vertices + record.normalOffset : nullptr,
                                    record.skinTangents ? vertices + record.tangentOffset : nullptr,
                                    record.outStride);
    }
}

void SkinnedMeshRenderer::FinishSkinningBatch(const std::vector<SkinnedMeshRenderer*>& batch) {
    for (SkinnedMeshRenderer* renderer : batch) {
        VertexStreamMapping mapping;
        if (renderer->m_VertexBuffer == nullptr || !renderer->m_VertexBuffer->MapVertexStream(mapping, 0))
            continue;
        // Takes the smaller size so that neither side is overrun: 2400 skinned bytes against a
        // mapped stream of 24 × 80 = 1920 copy 1920.
        const size_t bytes = std::min(renderer->m_SkinBuffer.size(), size_t(mapping.stride) * mapping.vertexCount);
        std::memcpy(mapping.data, renderer->m_SkinBuffer.data(), bytes);
        renderer->m_VertexBuffer->UnmapVertexStream(0);
    }
}

bool SkinnedMeshRenderer::PrepareSkin(SkinnedMeshRenderer& renderer, uint32_t requiredChannels, uint32_t flags,
                                      SkinMeshInfo& record, IAnimation::BoneMatrixJob* job) {
    if (!PrepareSkinCommon(renderer, requiredChannels, flags, record, job))
        return false;
    if (record.skinOnGPU)
        PrepareGPUSkin(renderer, record);
    return true;
}

void SkinnedMeshRenderer::PrepareGPUSkin(SkinnedMeshRenderer& renderer, SkinMeshInfo& record) {
    GPUSkinningInfo& gpu = *renderer.m_GPUSkinningInfo;
    Mesh& mesh = *renderer.m_CachedMesh;
    // The undeformed vertices and bone weights are sent only on first use, after a change of
    // target buffer, or when the mesh data changed. EnsureTargetBuffer clears the destination when
    // it drops a buffer, which brings control back here. In other frames only the bone poses go to
    // the device.
    if (gpu.GetDestinationVBO() == nullptr || renderer.m_SourceDirty) {
        VertexBufferData vertices;
        mesh.GetVertexBufferData(vertices, renderer.m_ChannelsInBuffer);
        gpu.SetVertexCount(record.vertexCount);
        gpu.SetChannelMask(vertices.streams[0].channelMask);
        gpu.SetStride(record.outStride);
        gpu.SetDestinationVBO(renderer.m_VertexBuffer);
        gpu.SetBonesPerVertex(record.bonesPerVertex);
        GetGfxDevice().UpdateSkinSourceData(&gpu, vertices.buffer + vertices.streams[0].offset,
                                            static_cast<const BoneInfluence*>(record.boneInfluences),
                                            renderer.m_SourceDirty);
    }
    record.gpuSkinning = &gpu;
    renderer.m_SourceDirty = false;
}

bool SkinnedMeshRenderer::PrepareSkinCommon(SkinnedMeshRenderer& renderer, uint32_t requiredChannels,
                                            uint32_t flags, SkinMeshInfo& record, IAnimation::BoneMatrixJob* job) {
    renderer.m_SkinBeforeRender = false;
    Mesh* mesh = renderer.m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    const int32_t active = renderer.GetActiveBlendShapeCount();
    const int32_t bones = static_cast<int32_t>(mesh->GetBindPose().size());
    bool skinned = false;
    // An unskinned mesh counts as blended as soon as it has channels, whatever their weights. A
    // skinned one does so only with active shapes: with 3 channels and none active, blend becomes
    // false and the GPU remains possible.
    bool blend = renderer.m_BlendShapeChannelCount > 0;
    if (bones > 0) {
        // Indices start at 0, so 20 bind poses accept at most index 19. A larger one would read
        // past the matrices.
        if (mesh->GetMaxBoneIndex() >= bones) {
            ReportError(0, "Bone influences do not match bones.", renderer.GetInstanceID());
            return false;
        }
        skinned = !mesh->GetSkin().empty();
        if (skinned)
            blend = active > 0;
    }
    GPUSkinningInfo* gpuInfo = renderer.m_GPUSkinningInfo;
    // Cloth rules out the GPU because it reads its vertices from the CPU buffer, and so do blend
    // shapes, even on a skinned mesh.
    const bool gpu = renderer.m_Cloth == nullptr && gpuInfo != nullptr && gpuInfo->CanSkinOnGPU() &&
                     IsGPUSkinningEnabled() && (flags & kSkinAllowGPU) != 0 && skinned && !blend;
    if ((requiredChannels & (1u << kShaderChannelColor)) != 0) {
        // Shaders that read colours find opaque white in a mesh without them.
        VertexBufferData withColors;
        mesh->GetVertexBufferData(withColors, requiredChannels);
    }
    renderer.m_ChannelsInBuffer = mesh->GetAvailableChannels();
    // Done before the temporary memory is allocated, so a failure here leaves nothing to free.
    if (!renderer.EnsureTargetBuffer(skinned, blend, gpu))
        return false;
    // The counts come before the allocation because the matrices and weights written below are
    // sized by them.
    record.boneCount = bones;
    record.blendShapeCount = blend ? active : 0;
    record.vertexCount = static_cast<int32_t>(mesh->GetVertexCount());
    record.skinOnGPU = gpu;
    record.AllocateTempMemory();
    // On failure the caller drops the record, so its temporary memory must be released here.
    if (skinned && !renderer.PrepareBoneMatrices(flags, record, job)) {
        record.FreeTempMemory();
        return false;
    }
    if (!skinned)
        record.boneCount = 0;
    if (record.blendShapeCount > 0) {
        std::memcpy(record.blendShapeWeights, renderer.m_BlendShapeWeights.data(),
                    sizeof(float) * static_cast<size_t>(record.blendShapeCount));
        record.blendShapes = &mesh->GetBlendShapeData();
    }
    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    record.inVertices = vertices.GetDataPtr() + stream.offset;
    // Input and output share one layout, which lets FinishSkinningBatch copy the result straight
    // into stream 0.
    record.inStride = record.outStride = stream.stride;
    if ((stream.channelMask & ~kPositionNormalTangentMask) != 0)
        ReportErrorFormat(0, "Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                          stream.channelMask);
    if (gpu)
        return true;
    record.normalOffset = FirstStreamOffset(vertices, kShaderChannelNormal);
    record.tangentOffset = FirstStreamOffset(vertices, kShaderChannelTangent);
    record.skinNormals = record.normalOffset >= 0;
    record.skinTangents = record.tangentOffset >= 0;
    if ((flags & kSkinIntoBuffer) != 0) {
        // Holds whole vertices, for example 40 × 1000 = 40000 bytes. Both factors are widened
        // first so that the product is not computed in 32 bits.
        renderer.m_SkinBuffer.resize(static_cast<size_t>(record.outStride) * static_cast<size_t>(record.vertexCount));
        record.outVertices = renderer.m_SkinBuffer.data();
    }
    return true;
}

// Either computes the matrices at once or describes them in the job, in which case cachedPose
// holds no result until the job has run. The job needs a caller that accepts one and an empty bone
// list; without a pose source the direct calculation takes over.
bool SkinnedMeshRenderer::PrepareBoneMatrices(uint32_t flags, SkinMeshInfo& record, IAnimation::BoneMatrixJob* job) {
    record.bonesPerVertex = GetBonesPerVertex();
    record.boneInfluences = m_CachedMesh->GetBoneWeights(record.bonesPerVertex);
    Transform& root = GetRootBoneOrSelf();
    Matrix4x4f rootMatrix;
    // A root at (5, 0, 2) gives a translation of (-5, 0, -2): vertices become relative to the root
    // but keep their world orientation.
    if ((flags & kSkinTranslationRoot) != 0)
        rootMatrix.SetTranslate(-root.GetPosition());
    else
        rootMatrix = root.GetWorldToLocalMatrixNoScale();
    const std::vector<StoredMatrix>& bindPoses = m_CachedMesh->GetBindPose();
    IAnimation* animation = GetIAnimation();
    if (job != nullptr && m_Bones.empty() && !bindPoses.empty() && animation != nullptr) {
        if (m_BoneRemap.empty())
            BindAnimator();
        // Still empty after binding means no skeleton matched, so the renderer is left out this
        // time.
        if (m_BoneRemap.empty())
            return false;
        if (const void* pose = animation->GetPoseSource(*m_Animator)) {
            *job = {pose, m_BoneRemap.data(), rootMatrix, record.boneCount, bindPoses.data(), record.cachedPose};
            return true;
        }
    }
    return CalculateSkinMatrices(rootMatrix, record.cachedPose, record.boneCount);
}

bool SkinnedMeshRenderer::EnsureTargetBuffer(bool skinned, bool blend, bool gpu) {
    if (!skinned && !blend)
        return false;
    GfxDevice& device = GetGfxDevice();
    bool created = false;
    // CPU skinning needs a dynamic stream 0 and GPU skinning one that is not, so equality here
    // means the buffer is of the wrong kind. A dynamic buffer with gpu false is kept.
    if (!blend && m_VertexBuffer != nullptr &&
        (m_VertexBuffer->GetVertexStreamMode(0) == VBO::kStreamDynamic) == gpu) {
        // Made for the other kind of skinning.
        DeleteTargetBuffer();
        if (m_GPUSkinningInfo != nullptr)
            m_GPUSkinningInfo->SetDestinationVBO(nullptr);
    }
    if (m_VertexBuffer == nullptr) {
        m_VertexBuffer = device.CreateVBO();
        if (m_VertexBuffer == nullptr)
            return false;
        created = true;
        if (blend || !gpu) {
            m_VertexBuffer->SetVertexStreamMode(0, VBO::kStreamDynamic);
            m_VertexBuffer->SetIndicesDynamic(false);
        }
    }
    const bool lost = !gpu && m_VertexBuffer->IsVertexBufferLost();
    if (!created && !m_SourceDirty && !lost)
        return true;
    if (!m_CachedMesh->CopyToVBO(m_ChannelsInBuffer, *m_VertexBuffer))
        return false;
    // The GPU set-up sends the source again and clears the flag itself.
    if (!gpu)
        m_SourceDirty = false;
    return true;
}

void SkinnedMeshRenderer::DeleteTargetBuffer() {
    if (m_VertexBuffer == nullptr)
        return;
    GetGfxDevice().DeleteVBO(m_VertexBuffer);
    m_VertexBuffer = nullptr;
}

void SkinnedMeshRenderer::SkinOnDevice(SkinnedMeshRenderer& renderer, SkinMeshInfo& record, bool last,
                                       uint32_t fence, uint32_t flags) {
    GfxDevice& device = GetGfxDevice();
    if (record.skinOnGPU) {
        device.UpdateSkinBonePoses(record.gpuSkinning, record.boneCount, record.cachedPose);
        // The poses have been handed to the device by now, so the temporary memory can go before
        // the dispatch.
        record.FreeTempMemory();
        device.SkinOnGPU(record.gpuSkinning, last);
        device.GetFrameStats().AddGPUSkinnedMesh(static_cast<uint32_t>(std::max(record.vertexCount, 0)));
        return;
    }
    renderer.m_CachedMesh->SetSkinningFence(fence);
    // A null buffer leaves the result in record.outVertices, which preparation pointed at the CPU
    // buffer.
    device.SkinMesh(record, (flags & kSkinIntoBuffer) != 0 ? nullptr : renderer.m_VertexBuffer);
}

// Skins a single renderer outside the frame's pass. Flags of 0 keep it on the CPU and target the
// vertex buffer, and the null job makes the bone matrices be computed right here. EndSkinning and
// the fence follow even when preparation fails, so that BeginSkinning is always matched.
bool SkinnedMeshRenderer::SkinNow(SkinnedMeshRenderer& renderer, uint32_t requiredChannels) {
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinMeshInfo record;
    const bool prepared = PrepareSkin(renderer, requiredChannels, 0, record, nullptr);
    if (prepared)
        SkinOnDevice(renderer, record, false, fence, 0);
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

} // namespace Orvex
