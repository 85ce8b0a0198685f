/*
 * Draws a mesh deformed by bones and blend shapes and keeps its bounds in step with them.
 * m_CachedMesh mirrors the m_Mesh reference, and UpdateCachedMesh refreshes what is derived from
 * it. Bone matrices come from the m_Bones transforms or, when that list is empty, from an animator
 * bound through bone name hashes; they feed both the skin matrices and the bounds. While visible,
 * enabled and active, the renderer is linked into one global skin list. Render reuses its vertex
 * buffer until a flag or a lost buffer makes it stale, and then skins before drawing.
 */
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kAnimatorClassID = 95;
// The animator raises it before it frees its evaluation data.
constexpr int32_t kAnimatorEventDataFreed = 3;
constexpr float kSkinnedScaleTolerance = 0.00001f;
// Bone matrices of at most this many bones live on the stack.
constexpr int32_t kStackBoneCount = 32;
constexpr uint32_t kHideMetaFlags = 1;

// The cast relies on the handlers being registered under this class's ID alone.
SkinnedMeshRenderer& SkinnedReceiver(Object* receiver) {
    return *static_cast<SkinnedMeshRenderer*>(receiver);
}

// Scratch matrices for one bounds computation: on the stack for small skeletons.
class BoneMatrixScratch {
public:
    // A count of 32 still fits the stack array; 33 moves all matrices to the heap. Get tells the
    // two apart by whether the vector is empty, so a count of 0 also yields a valid pointer.
    explicit BoneMatrixScratch(int32_t count) {
        if (count > kStackBoneCount)
            m_Heap.resize(static_cast<size_t>(count));
    }
    Matrix4x4f* Get() { return m_Heap.empty() ? m_Stack : m_Heap.data(); }

private:
    Matrix4x4f m_Stack[kStackBoneCount];
    std::vector<Matrix4x4f> m_Heap;
};

// Goes from corners to centre and half size: min (-1, 0, 2) and max (3, 2, 4) give centre (1, 1,
// 3) and extents (2, 1, 1).
AABB ToAABB(const MinMaxAABB& box) {
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

} // namespace

MeshUserNode& SkinnedMeshRenderer::GetSkinnedMeshList() {
    static MeshUserNode head;
    if (!head.IsLinked())
        head.MakeHead();
    return head;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererSkinnedMesh), m_MeshUserLink(this), m_SkinListLink(this) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    // The animator holds this object as the user data of its event, so the registration has to go
    // before the object does. The two list links are taken out for the same reason: their
    // neighbours would keep pointing into freed memory.
    UnbindAnimator();
    DeleteTargetBuffer();
    if (m_GPUSkinningInfo != nullptr)
        GetGfxDevice().DeleteGPUSkinningInfo(m_GPUSkinningInfo);
    m_MeshUserLink.Unlink();
    m_SkinListLink.Unlink();
}

void SkinnedMeshRenderer::InitializeClass() {
    // A deleted mesh must be dropped from m_CachedMesh, which is a plain pointer. A modified mesh
    // stays cached, and the flag makes the next Render skin again from the new data.
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete,
                           [](Object* r, int32_t, const MessagePayload&) { SkinnedReceiver(r).MeshDeleted(); });
    RegisterMessageHandler(kClassID, kOnDidModifyMesh,
                           [](Object* r, int32_t, const MessagePayload&) { SkinnedReceiver(r).m_SourceDirty = true; });
    RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
}

void SkinnedMeshRenderer::CleanupClass() {}

// ---------------------------------------------------------------------------------------------
// Object life

void SkinnedMeshRenderer::OnLoaded(int32_t awakeMode) {
    // Created once and kept if the object is loaded again; the destructor gives it back to the
    // device.
    if (m_GPUSkinningInfo == nullptr)
        m_GPUSkinningInfo = GetGfxDevice().CreateGPUSkinningInfo();
    Renderer::OnLoaded(awakeMode);
    UpdateCachedMesh();
    const GameObject* gameObject = GetGameObject();
    UpdateSkinListMembership(gameObject != nullptr && gameObject->IsActive());
    SetTransformDirty();
    // Has to follow UpdateCachedMesh, which sets the channel count. Missing weights are filled
    // with 0 and surplus ones cut off: three stored weights on a mesh with two channels leave the
    // first two.
    m_BlendShapeWeights.resize(static_cast<size_t>(m_BlendShapeChannelCount), 0.0f);
}

void SkinnedMeshRenderer::Deactivate(int32_t deactivateMode) {
    Renderer::Deactivate(deactivateMode);
    // Passing false forces the renderer out of the skin list, whatever its visibility and enabled
    // state are.
    UpdateSkinListMembership(false);
    UnbindAnimator();
}

void SkinnedMeshRenderer::UpdateSceneMembership() {
    const GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    if (GetEnabled() && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)) {
        // Bounds that follow the bones are refreshed every frame, seen or not.
        SetInUpdateList(true);
        SetTransformDirty();
    }
    UpdateSkinListMembership(active);
    Renderer::UpdateSceneMembership();
}

void SkinnedMeshRenderer::BecameVisible() {
    m_Visible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        BaseRenderer::SetTransformDirty();
    const GameObject* gameObject = GetGameObject();
    // UpdateSkinListMembership reads m_Visible, so the flag is set before this call.
    UpdateSkinListMembership(gameObject != nullptr && gameObject->IsActive());
    // Render treats the vertex buffer as stale while this is set, so the pose from before the
    // renderer went out of view is not drawn.
    m_SkinBeforeRender = true;
    Renderer::BecameVisible();
}

void SkinnedMeshRenderer::BecameInvisible() {
    m_Visible = false;
    UpdateSkinListMembership(false);
    Renderer::BecameInvisible();
}

void SkinnedMeshRenderer::UpdateSkinListMembership(bool active) {
    // Compared with the current link state, so repeated calls change nothing and the renderer
    // cannot be linked twice. Any change to visibility, enabled state or activity has to be
    // followed by a call here.
    const bool should = m_Visible && GetEnabled() && active;
    if (should == m_SkinListLink.IsLinked())
        return;
    // In the circular list, inserting before the head appends at the end.
    if (should)
        m_SkinListLink.InsertBefore(GetSkinnedMeshList());
    else
        m_SkinListLink.Unlink();
}

void SkinnedMeshRenderer::MeshDeleted() {
    // The m_Mesh reference is left as it is; only the pointer and the count derived from it are
    // reset, so Render and the bounds code see no mesh.
    m_CachedMesh = nullptr;
    m_BlendShapeChannelCount = 0;
}

// ---------------------------------------------------------------------------------------------
// Mesh, bones and weights

Mesh* SkinnedMeshRenderer::GetMesh() const {
    return PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
}

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh) {
    m_Mesh = mesh;
    UpdateCachedMesh();
}

uint32_t SkinnedMeshRenderer::GetMeshID() const {
    return m_CachedMesh != nullptr ? static_cast<uint32_t>(m_CachedMesh->GetRuntimeMeshID()) : 0;
}

void SkinnedMeshRenderer::UpdateCachedMesh() {
    Mesh* mesh = GetMesh();
    // All of this is needed only when the mesh object differs: the vertex buffer, the bounds and
    // the user link belong to the old one. The link is taken out before it joins the new mesh's
    // users, because one node can be in one list only.
    if (mesh != m_CachedMesh) {
        m_SourceDirty = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        BaseRenderer::SetTransformDirty();
        m_MeshUserLink.Unlink();
        if (mesh == nullptr) {
            m_BlendShapeChannelCount = 0;
            UnbindAnimator();
            return;
        }
        mesh->AddObjectUser(m_MeshUserLink);
    }
    // Runs for an unchanged mesh as well, since its channels and bone names may have been edited.
    // Unbinding empties the remap table, and the next request for bone matrices builds it again.
    m_BlendShapeChannelCount = mesh != nullptr ? static_cast<int32_t>(mesh->GetBlendShapeData().channels.size()) : 0;
    UnbindAnimator();
}

Transform& SkinnedMeshRenderer::GetRootBoneOrSelf() const {
    Transform* root = PPtr<Transform>::Resolve(m_RootBone.GetInstanceID());
    return root != nullptr ? *root : GetTransform();
}

// Clearing the dirty flag keeps UpdateStoredAABB from replacing the given box with a computed one.
// With m_UpdateWhenOffscreen set, a skinned mesh still takes its bounds from the bones whenever
// they can be computed.
void SkinnedMeshRenderer::SetLocalAABB(const AABB& box) {
    m_AABB = box;
    m_DirtyAABB = false;
    BoundsChanged();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) const {
    // The weight array may be shorter than the channel count, as it grows only on load and in
    // SetBlendShapeWeight. Channels beyond its end count as weight 0.
    if (index < 0 || index >= m_BlendShapeChannelCount || static_cast<size_t>(index) >= m_BlendShapeWeights.size())
        return 0.0f;
    return m_BlendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float weight) {
    // A negative index is out of range as much as one past the channels.
    if (index < 0 || index >= m_BlendShapeChannelCount) {
        ReportError(0, Format("Array index (%d) is out of bounds (size=%d)", index,
                              static_cast<int32_t>(m_BlendShapeWeights.size()))
                           .c_str());
        return;
    }
    // Grows to the full channel count at once, not just up to this index, so the channels in
    // between start at 0.
    if (static_cast<size_t>(index) >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(static_cast<size_t>(m_BlendShapeChannelCount), 0.0f);
    m_BlendShapeWeights[static_cast<size_t>(index)] = weight;
}

int32_t SkinnedMeshRenderer::GetActiveBlendShapeCount() const {
    // The answer is the last channel in use plus one, not the number of channels in use: weights
    // 0, 50, 0 give 2. Weights of 0.0001 or less, negative ones included, count as unused.
    const size_t count = std::min(m_BlendShapeWeights.size(), static_cast<size_t>(m_BlendShapeChannelCount));
    for (size_t i = count; i > 0; --i)
        if (m_BlendShapeWeights[i - 1] > 1e-4f)
            return static_cast<int32_t>(i);
    return 0;
}

int32_t SkinnedMeshRenderer::GetBonesPerVertex() const {
    // Zero means the renderer has no setting of its own and follows the current quality level;
    // without a valid level it falls back to one bone.
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = GetQualitySettings();
    if (quality == nullptr || quality->GetCurrentIndex() < 0 || quality->GetCurrentIndex() >= quality->GetLevelCount())
        return 1;
    return quality->GetCurrent().blendWeights;
}

void SkinnedMeshRenderer::UnbindAnimator() {
    if (m_Animator == nullptr)
        return;
    m_Animator->RemoveEvent(&SkinnedMeshRenderer::AnimatorEvent, this);
    // Swapping with an empty vector frees the memory. An empty table is also the sign by which
    // GetBoneWorldMatrices knows that it has to bind again.
    std::vector<int16_t>().swap(m_BoneRemap);
    m_Animator = nullptr;
}

void SkinnedMeshRenderer::AnimatorEvent(void* userData, Object*, int32_t eventCode) {
    if (eventCode == kAnimatorEventDataFreed)
        static_cast<SkinnedMeshRenderer*>(userData)->UnbindAnimator();
}

void SkinnedMeshRenderer::BindAnimator() {
    UnbindAnimator();
    if (m_CachedMesh == nullptr)
        return;
    const std::vector<uint32_t>& hashes = m_CachedMesh->GetBoneNameHashes();
    // Hashes and bind poses are parallel, one per bone. With different lengths the remap table
    // could not be matched to the matrices, so nothing is bound.
    if (m_CachedMesh->GetBindPose().size() != hashes.size()) {
        ReportError(0, "Bones do not match bindpose.", m_CachedMesh->GetInstanceID());
        return;
    }
    IAnimation* animation = GetIAnimation();
    const GameObject* gameObject = GetGameObject();
    Component* animator = gameObject != nullptr ? GetComponentInParents(*gameObject, kAnimatorClassID) : nullptr;
    if (animator == nullptr || animation == nullptr)
        return;
    m_Animator = animator;
    m_BoneRemap.resize(hashes.size());
    // On failure the table is emptied while m_Animator and the event stay registered.
    // GetBoneWorldMatrices then returns false and tries again at its next call, which starts by
    // removing this registration.
    if (!animation->BindBoneHashes(*animator, hashes.data(), static_cast<int32_t>(hashes.size()), m_BoneRemap.data()))
        m_BoneRemap.clear();
    animator->AddEvent(&SkinnedMeshRenderer::AnimatorEvent, this);
}

bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* output, int32_t count) {
    // Explicit bones take precedence; the animator is asked only when there are none and the mesh
    // has bind poses. Binding is put off until matrices are first needed.
    if (m_Bones.empty() && m_CachedMesh != nullptr && !m_CachedMesh->GetBindPose().empty()) {
        if (m_BoneRemap.empty())
            BindAnimator();
        IAnimation* animation = GetIAnimation();
        if (m_BoneRemap.empty() || animation == nullptr || m_Animator == nullptr)
            return false;
        return animation->GetBoneWorldMatrices(*m_Animator, m_BoneRemap.data(), count, output);
    }
    // Asking for more matrices than there are bones fails as a whole; the output is then
    // untouched.
    if (count <= 0 || static_cast<size_t>(count) > m_Bones.size())
        return false;
    bool anyResolved = false;
    for (int32_t i = 0; i < count; ++i) {
        Transform* bone = PPtr<Transform>::Resolve(m_Bones[static_cast<size_t>(i)].GetInstanceID());
        if (bone == nullptr) {
            // A single missing bone gets the identity so that the others still work. Only when no
            // bone resolves does the call fail, which callers take as having no pose.
            output[i].SetIdentity();
            continue;
        }
        output[i] = bone->GetLocalToWorldMatrix();
        anyResolved = true;
    }
    return anyResolved;
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* output, int32_t count) {
    if (!GetBoneWorldMatrices(output, count))
        return false;
    const std::vector<StoredMatrix>& bindPoses = m_CachedMesh->GetBindPose();
    // The bone matrices have already been written to the output here, so callers must ignore its
    // contents when the answer is false.
    if (static_cast<size_t>(count) > bindPoses.size())
        return false;
    // Works in place: the output holds the bones' world matrices on the way in and the finished
    // skin matrices on the way out.
    MultiplyMatrixArrayWithBase4x4(root, output, bindPoses.data(), output, static_cast<size_t>(count));
    return true;
}

bool SkinnedMeshRenderer::CalculateRootSpaceBoneMatrices(const Matrix4x4f& root, Matrix4x4f* output,
                                                         int32_t count) {
    if (!GetBoneWorldMatrices(output, count))
        return false;
    // Unlike CalculateSkinMatrices this leaves the bind poses out, because the mesh's bone boxes
    // are placed by the bone matrices alone.
    for (int32_t i = 0; i < count; ++i)
        MultiplyMatrices4x4(root, output[i], output[i]);
    return true;
}

bool SkinnedMeshRenderer::MergeBoneBounds(const Matrix4x4f* matrices, int32_t count, MinMaxAABB& output) {
    // Each bone that vertices refer to needs a matrix: a highest index of 31 requires a count of
    // at least 32. The output is written only on success.
    if (m_CachedMesh == nullptr || m_CachedMesh->GetMaxBoneIndex() >= count)
        return false;
    const std::vector<MinMaxAABB>& boxes = m_CachedMesh->GetCachedBoneBounds();
    if (boxes.size() < static_cast<size_t>(count))
        return false;
    MinMaxAABB merged;
    for (int32_t i = 0; i < count; ++i) {
        const MinMaxAABB& box = boxes[static_cast<size_t>(i)];
        // A bone with an empty box adds nothing; moving such a box through its matrix would put a
        // meaningless point into the merged bounds.
        if (box.IsEmpty())
            continue;
        AABB moved;
        TransformAABB(ToAABB(box), matrices[i], moved);
        merged.Encapsulate(moved.GetMin());
        merged.Encapsulate(moved.GetMax());
    }
    output = merged;
    return true;
}

bool SkinnedMeshRenderer::CalculateRootSpaceBounds(MinMaxAABB& output) {
    // Without a mesh the count is 0, which GetBoneWorldMatrices refuses, so the result is false
    // and no box is read.
    const int32_t count = m_CachedMesh != nullptr ? static_cast<int32_t>(m_CachedMesh->GetBindPose().size()) : 0;
    BoneMatrixScratch scratch(count);
    const Matrix4x4f root = GetRootBoneOrSelf().GetWorldToLocalMatrix();
    return CalculateRootSpaceBoneMatrices(root, scratch.Get(), count) &&
           MergeBoneBounds(scratch.Get(), count, output);
}

// ---------------------------------------------------------------------------------------------
// Transform and bounds

void SkinnedMeshRenderer::UpdateTransformInfo() {
    Transform& root = GetRootBoneOrSelf();
    Vector3f position;
    Quaternionf rotation;
    const uint8_t type = root.GetPositionRotationAndScaleType(position, rotation);
    // A missing mesh counts as skinned, so the branches that read the mesh as a blend-shape-only
    // one can rely on m_CachedMesh not being null.
    const bool skinned = m_CachedMesh == nullptr || !m_CachedMesh->GetSkin().empty();
    TransformInfo& info = GetTransformInfoForUpdate();
    if (!skinned && type != 0) {
        // A blend-shape-only mesh keeps its root's scale in the world matrix.
        info.worldMatrix = root.GetLocalToWorldMatrix();
        float scale = 1.0f;
        info.transformType = ClassifyMatrixScale(info.worldMatrix, scale, kSkinnedScaleTolerance);
        info.invScale = 1.0f / scale;
    } else {
        // Skinning bakes the bones' scale into the vertices.
        info.worldMatrix.SetTR(position, rotation);
        // The world matrix holds only position and rotation, so the uniform and non-uniform scale
        // bits are dropped and just the mirrored bit is kept.
        info.transformType = type & kScaleMirrored;
        info.invScale = 1.0f;
    }
    // Applies to every path below, so it comes before the early return. A setting other than one
    // bone per vertex marks the transform as non-uniform even when the root has no scale.
    if (GetBonesPerVertex() != 1)
        info.transformType |= kScaleNonUniform;
    // When the bones cannot supply bounds, this falls through to the stored box instead of leaving
    // the old bounds in place.
    if (m_UpdateWhenOffscreen && skinned && UpdateBoundsFromBones(position, rotation))
        return;
    // Must precede the reads of m_AABB below, which may still be waiting to be computed.
    UpdateStoredAABB(skinned);
    if (type != 0) {
        const Matrix4x4f world = root.GetLocalToWorldMatrix();
        TransformAABB(m_AABB, world, info.worldAABB);
        // The inverse pose times the full world matrix leaves just the scale part. For a root
        // scaled by 2, a stored box with extents of 1 gets local bounds with extents of 2,
        // measured in the unscaled space of the root's pose.
        Matrix4x4f toRoot;
        toRoot.SetTRInverse(position, rotation);
        toRoot.MultiplyBy(world);
        TransformAABB(m_AABB, toRoot, info.localAABB);
        return;
    }
    info.localAABB = m_AABB;
    TransformAABBByPose(m_AABB, position, rotation, info.worldAABB);
}

bool SkinnedMeshRenderer::UpdateBoundsFromBones(const Vector3f& position, const Quaternionf& rotation) {
    const int32_t count = m_CachedMesh != nullptr ? static_cast<int32_t>(m_CachedMesh->GetBindPose().size()) : 0;
    BoneMatrixScratch scratch(count);
    MinMaxAABB merged;
    // The matrices are used without the root, so the merged box is in world space. The local box
    // is derived from it and, being refitted to the root's axes, can be larger than a box computed
    // there directly.
    if (!GetBoneWorldMatrices(scratch.Get(), count) || !MergeBoneBounds(scratch.Get(), count, merged))
        return false;
    TransformInfo& info = GetTransformInfoForUpdate();
    info.worldAABB = ToAABB(merged);
    InverseTransformAABBByPose(info.worldAABB, position, rotation, info.localAABB);
    return true;
}

void SkinnedMeshRenderer::UpdateStoredAABB(bool skinned) {
    // The flag is stored with the object, so a box that was computed or set once is kept across
    // loading and not computed again.
    if (!m_DirtyAABB)
        return;
    MinMaxAABB box;
    // A mesh without skin has no bones to follow, so its own box serves; otherwise the box is
    // merged in the root bone's space.
    if (!skinned) {
        m_AABB = m_CachedMesh->GetLocalAABB();
        m_DirtyAABB = false;
    } else if (CalculateRootSpaceBounds(box)) {
        m_AABB = ToAABB(box);
        m_DirtyAABB = false;
    } else {
        // Tried again at the next update, once the bones resolve.
        m_AABB = AABB::zero;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void SkinnedMeshRenderer::Render(int32_t subsetIndex, const VertexChannelBindings& channels) {
    if (m_CachedMesh == nullptr)
        return;
    if (m_CachedMesh->GetSkin().empty() && m_BlendShapeChannelCount == 0) {
        ReportError(0, "SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                    GetInstanceID());
        return;
    }
    // The buffer can be drawn as it is only if nothing asked for new skinning, the mesh is
    // unchanged and the device still holds the buffer's contents.
    const bool current = !m_SkinBeforeRender && !m_SourceDirty && m_VertexBuffer != nullptr &&
                         !m_VertexBuffer->IsVertexBufferLost();
    uint32_t required = channels.sourceMask;
    // With cloth attached, normals are requested from skinning even if the shader does not read
    // them.
    if (m_Cloth != nullptr)
        required |= 1u << kShaderChannelNormal;
    // If skinning fails, nothing is drawn, and the properties are not applied to the device
    // either.
    if (!current && !SkinNow(*this, required))
        return;
    ApplyCustomPropertiesToDevice();
    DrawVBOSubset(*m_VertexBuffer, *m_CachedMesh, channels, static_cast<uint32_t>(subsetIndex));
}

// ---------------------------------------------------------------------------------------------
// Stored form

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer) {
    // The calls below define the stored layout. Their order and the Align calls, which pad after
    // the small fields, have to be the same for reading and writing, which is why both go through
    // this one template.
    transfer.SetVersion(2);
    Renderer::Transfer(transfer);
    transfer.Transfer(m_Quality, "m_Quality", kMetaNotEditableByHand);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kMetaNotEditableByHand);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kHideMetaFlags);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kHideMetaFlags);
    transfer.Align();
}

void SkinnedMeshRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SkinnedMeshRenderer::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Only the object references need remapping, so the plain values are left out. A new reference
// field has to be added here as well as in Transfer.
void SkinnedMeshRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    Renderer::TransferRemap(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kHideMetaFlags);
    transfer.Transfer(m_RootBone, "m_RootBone");
}

void SkinnedMeshRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SkinnedMeshRenderer", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SkinnedMeshRenderer, SkinnedMeshRenderer::kClassID, Renderer::kClassID,
                      &SkinnedMeshRenderer::InitializeClass, nullptr, &SkinnedMeshRenderer::CleanupClass)

} // namespace Orvex
