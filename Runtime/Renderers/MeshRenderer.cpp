/*
 * Picks the mesh a renderer draws and keeps its bounds and static batch state in step with that
 * mesh. Messages from the transform and the mesh only set dirty flags; the scaled copy is rebuilt
 * later, when Render calls GetMeshUsedForRendering. UpdateCachedMesh resolves the mesh reference
 * into the raw pointer the other methods read, and links the renderer's node into the mesh's user
 * list. The copy belongs to the renderer and is freed on deactivation, on a subset change and in
 * the destructor.
 */
#include "Runtime/Renderers/MeshRenderer.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BatchRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kScaleTolerance = 0.00001f;
constexpr uint32_t kHiddenCopyHideFlags = 13;
constexpr int32_t kCopyCreatedAwakeMode = 4;

MeshRenderer& Receiver(Object* receiver) {
    return *static_cast<MeshRenderer*>(receiver);
}

// Compares entry by entry, so a difference of exactly the tolerance already counts as another
// scale.
bool IsSameScale(const Matrix4x4f& a, const Matrix4x4f& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m_Data[i] - b.m_Data[i]) >= kScaleTolerance)
            return false;
    return true;
}

} // namespace

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererMesh), m_MeshNode(this) {}

// The node is a member of this object, so it must leave the mesh's user list before the memory
// goes.
MeshRenderer::~MeshRenderer() {
    FreeScaledMesh();
    m_MeshNode.Unlink();
}

void MeshRenderer::InitializeClass() {
    // The payload carries the change mask as a signed int; the cast restores the bit mask
    // TransformChanged tests.
    RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* r, int32_t, const MessagePayload& p) { Receiver(r).TransformChanged(uint32_t(p.GetInt())); },
        kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnDidModifyMeshBounds,
                           [](Object* r, int32_t, const MessagePayload&) { Receiver(r).MeshBoundsChanged(); });
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete,
                           [](Object* r, int32_t, const MessagePayload&) { Receiver(r).MeshDeleted(); });
    RegisterMessageHandler(kClassID, kOnDidModifyMesh,
                           [](Object* r, int32_t, const MessagePayload&) { Receiver(r).MeshModified(); });
    BatchRenderer::SetBatchFunction(kRendererMesh, &MeshRenderer::RenderBatch);
}

void MeshRenderer::CleanupClass() {
    BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
}

void MeshRenderer::OnLoaded(int32_t awakeMode) {
    Renderer::OnLoaded(awakeMode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(int32_t deactivateMode) {
    Renderer::Deactivate(deactivateMode);
    FreeScaledMesh();
}

// The copy has to go here: GetMeshUsedForRendering returns an existing copy even for a statically
// batched renderer, which would then miss the combined mesh.
void MeshRenderer::SetSubsetIndex(int32_t materialIndex, int32_t subset) {
    Renderer::SetSubsetIndex(materialIndex, subset);
    FreeScaledMesh();
}

// Moving or rotating leaves the baked scale valid, so only the scale bit asks for a new look at
// the copy.
void MeshRenderer::TransformChanged(uint32_t changeMask) {
    if ((changeMask & kChangedScale) != 0)
        m_ScaledMeshDirty = true;
    SetTransformDirty();
}

void MeshRenderer::MeshBoundsChanged() {
    BaseRenderer::SetTransformDirty();
    BoundsChanged();
}

// Both flags are needed. With m_ScaledMeshDirty alone, an unchanged scale matrix would let
// GetMeshUsedForRendering reuse a copy made from the old vertices.
void MeshRenderer::MeshModified() {
    m_MeshModified = true;
    m_ScaledMeshDirty = true;
    BaseRenderer::SetTransformDirty();
    BoundsChanged();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh) {
    m_Mesh = mesh;
    UpdateCachedMesh();
}

// The indices are cleared only when an earlier mesh is replaced, so the first resolve after
// loading keeps the static batch indices that came with the renderer. The node is unlinked before
// it is added again, as it can sit in one mesh's list at a time.
void MeshRenderer::UpdateCachedMesh() {
    Mesh* mesh = PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
    if (mesh == m_CachedMesh)
        return;
    // A renderer that changes mesh leaves its static batch.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_ScaledMeshDirty = true;
    m_MeshModified = true;
    m_CachedMesh = mesh;
    BaseRenderer::SetTransformDirty();
    BoundsChanged();
    m_MeshNode.Unlink();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshNode);
}

Mesh* MeshRenderer::GetMeshUsedForRendering() {
    Mesh* source = m_CachedMesh;
    if (source == nullptr)
        return nullptr;
    // With nothing changed since the last call, the earlier choice stands: the copy if there is
    // one, else the source.
    if (!m_ScaledMeshDirty || IsStaticBatched())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : source;
    m_ScaledMeshDirty = false;
    const Transform::SplitWorldMatrix split = GetTransform().CalculateWorldMatrixSplitScale();
    // Under a uniform scale the matrix alone is enough, and without vertex data in memory there is
    // nothing to bake the scale into.
    if ((split.scaleType & kScaleNonUniform) == 0 || source->GetVertexData().GetDataPtr() == nullptr) {
        FreeScaledMesh();
        m_MeshModified = false;
        return source;
    }
    // The scale message says that the scale was touched, not that it differs. Going from (1, 2, 1)
    // to (1, 3, 1) and back between two draws ends here with the old copy.
    if (m_ScaledMesh != nullptr && !m_MeshModified && IsSameScale(split.scale, m_ScaledMesh->matrix))
        return m_ScaledMesh->mesh;
    return RefillScaledMesh(*source, split.scale);
}

// Creates the copy on first use and refills the same mesh afterwards. If creation fails the source
// is drawn; the caller has already cleared m_ScaledMeshDirty, so the next attempt waits for
// another scale or mesh change.
Mesh* MeshRenderer::RefillScaledMesh(Mesh& source, const Matrix4x4f& scale) {
    if (m_ScaledMesh == nullptr) {
        Mesh* copy = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        if (copy == nullptr)
            return &source;
        copy->Reset();
        copy->OnLoaded(kCopyCreatedAwakeMode);
        copy->SetHideFlags(kHiddenCopyHideFlags);
        m_ScaledMesh = OrvexNew<ScaledMesh>(GetMemoryLabel(), __FILE__, __LINE__);
        m_ScaledMesh->mesh = copy;
    }
    m_MeshModified = false;
    m_ScaledMesh->matrix = scale;
    m_ScaledMesh->mesh->CopyTransformed(source, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::FreeScaledMesh() {
    if (m_ScaledMesh != nullptr) {
        DestroySingleObject(m_ScaledMesh->mesh);
        OrvexDelete(m_ScaledMesh, GetMemoryLabel());
        m_ScaledMesh = nullptr;
    }
    m_ScaledMeshDirty = false;
}

// Gives the bounds without scale, from the source mesh and not the copy;
// Renderer::UpdateTransformInfo applies a non-uniform scale itself and would otherwise apply it
// twice.
void MeshRenderer::UpdateLocalAABB() {
    AABB& local = GetTransformInfoForUpdate().localAABB;
    const Mesh* mesh = m_CachedMesh;
    // A batched mesh without sub-meshes must stop here, since the count minus one below would wrap
    // around.
    if (mesh == nullptr || (IsStaticBatched() && mesh->GetSubMeshCount() == 0)) {
        local = AABB::zero;
        return;
    }
    if (!IsStaticBatched()) {
        local = mesh->GetLocalAABB();
        return;
    }
    // A subset index past the combined mesh's last sub-mesh reads that last one.
    const size_t last = mesh->GetSubMeshCount() - 1;
    // The unsigned cast turns a negative index into a huge one, so it too is clamped to the last
    // sub-mesh.
    const auto subMeshBounds = [&](int32_t slot) -> const AABB& {
        return mesh->GetSubMesh(std::min<size_t>(static_cast<uint32_t>(GetSubsetIndex(slot)), last)).localAABB;
    };
    if (GetMaterialCount() == 1) {
        local = subMeshBounds(0);
        return;
    }
    MinMaxAABB united;
    for (int32_t slot = 0; slot < GetMaterialCount(); ++slot) {
        united.Encapsulate(subMeshBounds(slot).GetMin());
        united.Encapsulate(subMeshBounds(slot).GetMax());
    }
    // The box is stored as center and half size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3)
    // for both.
    local = AABB((united.m_Min + united.m_Max) * 0.5f, (united.m_Max - united.m_Min) * 0.5f);
}

// The index goes to the draw as it stands; GetSubsetIndex is not applied here.
void MeshRenderer::Render(int32_t subsetIndex, const VertexChannelBindings& channels) {
    Mesh* mesh = GetMeshUsedForRendering();
    if (mesh == nullptr)
        return;
    ApplyCustomPropertiesToDevice();
    DrawMeshSubset(channels, *mesh, static_cast<uint32_t>(subsetIndex));
}

// Renderers that share a combined mesh return the same value, the mesh's instance ID; 0 means not
// batched.
int32_t MeshRenderer::GetStaticBatchIndex() const {
    return IsStaticBatched() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

uint32_t MeshRenderer::GetMeshID() const {
    return m_CachedMesh != nullptr ? static_cast<uint32_t>(m_CachedMesh->GetRuntimeMeshID()) : 0;
}

ORVEX_IMPLEMENT_CLASS(MeshRenderer, MeshRenderer::kClassID, Renderer::kClassID, &MeshRenderer::InitializeClass,
                      nullptr, &MeshRenderer::CleanupClass)

} // namespace Orvex
