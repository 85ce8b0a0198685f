// Runtime/Renderers/SkinnedMeshRenderer.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/IAnimation.h"
#include "Runtime/Meshes/MeshUserNode.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class GPUSkinningInfo;
class Mesh;
class VBO;
struct SkinMeshInfo;

// Draws a mesh whose vertices follow a skeleton of bone transforms and weighted blend shapes. It
// deforms the shared mesh into a vertex buffer of its own each frame, on job workers or on the
// device, and keeps its bounds from a stored box around its root or from the bones.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 137;

    // Bits of the skinning preparation: into the CPU buffer, root by translation only, GPU allowed.
    enum SkinFlags : uint32_t { kSkinIntoBuffer = 2, kSkinTranslationRoot = 4, kSkinAllowGPU = 8 };

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Deactivate(int32_t deactivateMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void UpdateTransformInfo() override;
    void UpdateSceneMembership() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;
    uint32_t GetMeshID() const override;

    Mesh* GetMesh() const;
    void SetMesh(PPtr<Mesh> mesh);
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    Transform& GetRootBoneOrSelf() const;
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones = bones; }
    int32_t GetQuality() const { return m_Quality; }
    void SetQuality(int32_t quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    const AABB& GetLocalAABB() const { return m_AABB; }
    void SetLocalAABB(const AABB& box);
    bool IsAABBDirty() const { return m_DirtyAABB; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinningInfo; }
    bool IsInSkinList() const { return m_SkinListLink.IsLinked(); }
    const std::vector<uint8_t>& GetSkinBuffer() const { return m_SkinBuffer; }
    // The skinned cloth of the same game object writes itself here when it attaches.
    void SetCloth(void* cloth) { m_Cloth = cloth; }
    void* GetCloth() const { return m_Cloth; }

    // Out-of-range reads give 0; out-of-range writes are reported and change nothing.
    float GetBlendShapeWeight(int32_t index) const;
    void SetBlendShapeWeight(int32_t index, float weight);
    size_t GetBlendShapeWeightCount() const { return m_BlendShapeWeights.size(); }

    // Bones: the transforms of "m_Bones", or an animator's skeleton when the list is empty.
    void BindAnimator();
    void UnbindAnimator();
    bool GetBoneWorldMatrices(Matrix4x4f* output, int32_t count);
    // root × (bone world matrix × bind pose) per bone.
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* output, int32_t count);
    bool CalculateRootSpaceBoneMatrices(const Matrix4x4f& root, Matrix4x4f* output, int32_t count);
    bool MergeBoneBounds(const Matrix4x4f* matrices, int32_t count, MinMaxAABB& output);
    bool CalculateRootSpaceBounds(MinMaxAABB& output);
    void UpdateSkinListMembership(bool active);

    // Per-frame skinning. Pass 1 is the frame's, pass 0 the cloth's; the list, when given, is
    // replaced by the renderers skinned. Pass 0 skins into each renderer's CPU buffer and hands it
    // to the renderer's cloth through the physics interface, uploading nothing.
    static void UpdateAllSkinnedMeshes(int32_t pass, std::vector<SkinnedMeshRenderer*>* skinned);
    // After the cloth jobs: the CPU buffers of pass 0's renderers into their vertex buffers.
    static void FinishSkinningBatch(const std::vector<SkinnedMeshRenderer*>& batch);
    // False when the renderer has nothing to deform or cannot.
    static bool PrepareSkin(SkinnedMeshRenderer& renderer, uint32_t requiredChannels, uint32_t flags,
                            SkinMeshInfo& record, IAnimation::BoneMatrixJob* job);
    static void SkinOnDevice(SkinnedMeshRenderer& renderer, SkinMeshInfo& record, bool last, uint32_t fence,
                             uint32_t flags);
    static bool SkinNow(SkinnedMeshRenderer& renderer, uint32_t requiredChannels);
    // The renderers in per-frame skinning, in the order they entered.
    static MeshUserNode& GetSkinnedMeshList();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    static bool PrepareSkinCommon(SkinnedMeshRenderer& renderer, uint32_t requiredChannels, uint32_t flags,
                                  SkinMeshInfo& record, IAnimation::BoneMatrixJob* job);
    static void PrepareGPUSkin(SkinnedMeshRenderer& renderer, SkinMeshInfo& record);
    static void HandSkinToCloth(const std::vector<SkinnedMeshRenderer*>& renderers,
                                const std::vector<SkinMeshInfo>& records);
    bool PrepareBoneMatrices(uint32_t flags, SkinMeshInfo& record, IAnimation::BoneMatrixJob* job);
    bool EnsureTargetBuffer(bool skinned, bool blend, bool gpu);
    void CreateTargetBuffer(bool gpu);
    void DeleteTargetBuffer();
    int32_t GetActiveBlendShapeCount() const;
    int32_t GetBonesPerVertex() const;
    bool UpdateBoundsFromBones(const Vector3f& position, const Quaternionf& rotation);
    void UpdateStoredAABB(bool skinned);
    void MeshDeleted();
    static void AnimatorEvent(void* userData, Object* sender, int32_t eventCode);

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    std::vector<int16_t> m_BoneRemap;
    Object* m_Animator = nullptr;
    int32_t m_BlendShapeChannelCount = 0;
    std::vector<float> m_BlendShapeWeights;
    AABB m_AABB;
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_Visible = false;
    bool m_SourceDirty = false;
    bool m_SkinBeforeRender = false;
    VBO* m_VertexBuffer = nullptr;
    std::vector<uint8_t> m_SkinBuffer;
    uint32_t m_ChannelsInBuffer = 0;
    void* m_Cloth = nullptr;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
    MeshUserNode m_MeshUserLink;
    MeshUserNode m_SkinListLink;
};

ORVEX_DECLARE_CLASS(SkinnedMeshRenderer)

} // namespace Orvex
