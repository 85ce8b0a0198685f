/*
 * Keeps a renderer component in step with its node in the renderer scene, and holds its materials,
 * subset indices and stored form. Enabling and showing go through SetVisible, which queues a
 * renderer that should join and removes one that should leave at once. ProcessUpdateList drains
 * the queue, and UpdateSceneMembership then adds, refreshes or removes the node. A scene handle of
 * -1 means outside the scene, and code that touches the node tests it first. UpdateTransformInfo
 * derives matrices and bounds from the transform and the dirty flags.
 */
#include "Runtime/Renderers/Renderer.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/LODGroup.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <type_traits>
#include <utility>

namespace Orvex {

namespace {

constexpr uint32_t kHideInEditorMetaFlags = 0x1;
constexpr uint32_t kLightmapMetaFlags = 0x800001;
constexpr uint32_t kTilingOffsetNodeFlags = 0x200000;
// Hidden, not saved, not shown.
constexpr uint32_t kPlaceholderHideFlags = 13;
constexpr int32_t kCreatedAwakeMode = 4;
constexpr int32_t kRendererLoadedFromFileBit = 1;
constexpr int32_t kEventBecameVisible = 0;
constexpr int32_t kEventBecameInvisible = 1;

// Stands in as the draw transform of a static batch whose root is gone; identity, as nothing moves it.
Transform* s_PlaceholderTransform = nullptr;

// Created on first use and then shared. The component name list ends with a null pointer.
Transform& GetPlaceholderTransform() {
    if (s_PlaceholderTransform == nullptr) {
        const char* const components[] = {"Transform", nullptr};
        GameObject* holder = CreateGameObjectWithHideFlags("", false, kPlaceholderHideFlags, components);
        s_PlaceholderTransform = holder->GetTransformComponent();
        s_PlaceholderTransform->SetHideFlags(kPlaceholderHideFlags);
    }
    return *s_PlaceholderTransform;
}

void HandleTransformChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Renderer*>(receiver)->SetTransformDirty();
}

void HandleLayersChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Renderer*>(receiver)->UpdateNodeLayer();
}

template <class TransferFunction>
void TransferTilingOffset(TransferFunction& transfer, float (&offset)[4]) {
    static constexpr const char* kNames[4] = {"x", "y", "z", "w"};
    // The type tree gets a Vector4f node with four children, while the other transfers move the
    // same four floats in the same order without a wrapper.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField("m_LightmapTilingOffset", "Vector4f", offset, kLightmapMetaFlags);
        transfer.GetActiveNode().m_MetaFlag |= kTilingOffsetNodeFlags;
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(offset[i], kNames[i]);
        transfer.EndField();
    } else {
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(offset[i], kNames[i]);
    }
}

} // namespace

Renderer::Renderer(MemLabelId label, ObjectCreationMode mode, uint8_t rendererType)
    : Component(label, mode), BaseRenderer(rendererType), m_Materials(label), m_SubsetIndices(label) {
    m_UpdateListNode.owner = this;
}

// Deletes only the property block this renderer made itself, then clears the pointer the base
// keeps, whoever set it. The update list and the LOD group also refer to this object, so it has to
// leave both before its memory goes.
Renderer::~Renderer() {
    if (m_OwnedCustomProperties != nullptr) {
        OrvexDelete(m_OwnedCustomProperties, GetMemoryLabel());
        m_OwnedCustomProperties = nullptr;
    }
    SetCustomProperties(nullptr);
    RendererUpdateList::Remove(m_UpdateListNode);
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
}

void Renderer::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnLayersChanged, &HandleLayersChanged);
}

// Makes the placeholder ahead of its first use by GetTransform. This builds a game object with a
// Transform, so both classes must be usable by now.
void Renderer::PostInitializeClass() {
    GetPlaceholderTransform();
}

// Drops the pointer without destroying the object; a later call to GetPlaceholderTransform would
// make a new one.
void Renderer::CleanupClass() {
    s_PlaceholderTransform = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Object life

void Renderer::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    // After a load from file this step is skipped, and the update list entry made below brings the
    // renderer into the scene.
    if ((awakeMode & kRendererLoadedFromFileBit) == 0)
        SetVisible(m_Visible);
    const GameObject* gameObject = GetGameObject();
    SetInUpdateList(gameObject != nullptr && gameObject->IsActive());
    // Order fills the upper 16 bits and layer the lower 16: order -1 with layer 2 gives
    // 0xFFFF0002. Without the cast to uint16_t a negative layer would be sign-extended over the
    // order.
    SetSortingKey(static_cast<uint32_t>(static_cast<uint16_t>(m_SortingOrder)) << 16 |
                  static_cast<uint16_t>(m_SortingLayer));
}

void Renderer::CheckConsistency() {
    Component::CheckConsistency();
    // The two arrays are stored separately, so their lengths can differ after a load.
    SyncSubsetIndices();
}

void Renderer::Reset() {
    Component::Reset();
    SetMaterialCount(1);
}

// Leaves both the scene and the update list, as a renderer still queued would be visited by the
// next drain.
void Renderer::Deactivate(int32_t deactivateMode) {
    RemoveFromScene();
    RendererUpdateList::Remove(m_UpdateListNode);
    Component::Deactivate(deactivateMode);
}

void Renderer::MessageInterestChanged(uint32_t mask) {
    Component::MessageInterestChanged(mask);
    // The node holds its own copy of this interest bit, so a change has to be written through
    // while the renderer is in the scene.
    if (GetSceneHandle() != -1)
        GetRendererScene().GetNodeForUpdate(GetSceneHandle()).willRender =
            (mask & kInterestWillRenderObject) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Scene membership

bool Renderer::ShouldBeInScene() const {
    const GameObject* gameObject = GetGameObject();
    return m_Enabled && m_Visible && gameObject != nullptr && gameObject->IsActive();
}

void Renderer::SetVisible(bool visible) {
    m_Visible = visible;
    const bool should = ShouldBeInScene();
    // A renderer queued but not yet added may be hidden again; it returns here and stays queued,
    // and UpdateSceneMembership checks afresh and leaves it out.
    if (should == (GetSceneHandle() != -1))
        return;
    if (should) {
        // It joins when the list is next processed.
        if (!m_UpdateListNode.IsLinked())
            RendererUpdateList::PushFront(m_UpdateListNode);
        return;
    }
    RemoveFromScene();
    RendererUpdateList::Remove(m_UpdateListNode);
    InvokeEvent(kEventBecameInvisible);
}

void Renderer::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    // Passing the current flag back changes nothing in it but makes SetVisible weigh membership
    // again with the new m_Enabled.
    SetVisible(m_Visible);
}

void Renderer::SetInUpdateList(bool linked) {
    if (linked)
        RendererUpdateList::PushFront(m_UpdateListNode);
    else
        RendererUpdateList::Remove(m_UpdateListNode);
}

// The handle is reset before BecameInvisible runs, so handlers that change bounds or layer find
// the renderer outside the scene and don't touch the removed node.
void Renderer::RemoveFromScene() {
    if (GetSceneHandle() == -1)
        return;
    GetRendererScene().RemoveRenderer(GetSceneHandle());
    SetSceneHandle(-1);
    if (IsVisibleInScene())
        BecameInvisible();
}

// Decides from the present state, not from the reason for queueing. A renderer already in the
// scene keeps its handle and just has its node refreshed.
void Renderer::UpdateSceneMembership() {
    if (!ShouldBeInScene()) {
        RemoveFromScene();
        return;
    }
    if (GetSceneHandle() == -1)
        SetSceneHandle(GetRendererScene().AddRenderer(*this));
    UpdateSceneNode();
}

void Renderer::UpdateSceneNode() {
    const int32_t handle = GetSceneHandle();
    if (handle == -1)
        return;
    RendererScene& scene = GetRendererScene();
    scene.SetBounds(handle, GetWorldAABB());
    SceneNode& node = scene.GetNodeForUpdate(handle);
    node.dirty = 0;
    // Relies on a game object being there, which ShouldBeInScene has checked in
    // UpdateSceneMembership.
    node.willRender = (GetGameObject()->GetMessageInterestMask() & kInterestWillRenderObject) != 0 ? 1 : 0;
    node.layer = GetLayer();
    // Without a LOD group both the index and the mask are 0.
    const auto [lodGroupIndex, lodMask] =
        m_LODGroup != nullptr ? m_LODGroup->GetLODGroupIndexAndMask(*this) : std::pair<int32_t, uint32_t>(0, 0);
    node.lodGroupIndex = static_cast<uint32_t>(lodGroupIndex);
    node.lodMask = lodMask;
}

// Writes the layer straight into the node, so a layer change needs no pass through the update
// list.
void Renderer::UpdateNodeLayer() {
    if (GetSceneHandle() != -1)
        GetRendererScene().GetNodeForUpdate(GetSceneHandle()).layer = GetLayer();
}

void Renderer::ProcessUpdateList() {
    // Renderers that queue themselves again (trails, bone-bounded skins) wait for the next drain.
    RendererUpdateList::Node pending;
    // A node linked to itself is an empty ring. The whole shared list moves into it, so the loop
    // runs over a fixed set and ends even if each renderer queues itself again.
    pending.next = pending.prev = &pending;
    RendererUpdateList::MoveAllTo(pending);
    while (Renderer* renderer = RendererUpdateList::PopFront(pending))
        renderer->UpdateSceneMembership();
}

void Renderer::BecameVisible() {
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(kEventBecameVisible);
    SendMessage(kOnBecameVisible, MessagePayload());
}

// The message goes out before the event here, the reverse of BecameVisible; handlers that use both
// see a different order on the way out.
void Renderer::BecameInvisible() {
    BaseRenderer::RendererBecameInvisible();
    SendMessage(kOnBecameInvisible, MessagePayload());
    InvokeEvent(kEventBecameInvisible);
}

int32_t Renderer::GetLayer() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<int32_t>(gameObject->GetLayer()) : 0;
}

// Marks the renderer's own bounds as stale and, if it has a node, tells the scene too; without the
// second step the scene would go on using the old box.
void Renderer::BoundsChanged() {
    SetBoundsDirty();
    if (GetSceneHandle() != -1)
        GetRendererScene().MarkBoundsDirty(GetSceneHandle());
}

// World bounds depend on the transform, so a move always makes them stale as well.
void Renderer::SetTransformDirty() {
    BaseRenderer::SetTransformDirty();
    BoundsChanged();
}

// ---------------------------------------------------------------------------------------------
// Transform and bounds

Transform& Renderer::GetTransform() const {
    // A statically batched renderer draws in the space of its batch root, not of its own
    // transform. The other path needs a game object and must not be called without one.
    if (IsStaticBatched()) {
        Transform* root = PPtr<Transform>::Resolve(m_StaticBatchRoot.GetInstanceID());
        return root != nullptr ? *root : GetPlaceholderTransform();
    }
    return *GetGameObject()->GetTransformComponent();
}

// Works in two stages: the full world matrix and bounds first, then, for a transform with scale,
// the split form that replaces the matrix. The world box is computed before that replacement.
void Renderer::UpdateTransformInfo() {
    Transform& transform = GetTransform();
    TransformInfo& info = GetTransformInfoForUpdate();
    if (m_TransformDirty) {
        info.invScale = 1.0f;
        uint8_t type = 0;
        info.worldMatrix = transform.CalculateWorldMatrix(&type);
        info.transformType = type;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    // Type 0 needs no split: the full matrix stays and invScale keeps the 1 set above.
    if (info.transformType == 0)
        return;
    const Transform::SplitWorldMatrix split = transform.CalculateWorldMatrixSplitScale();
    info.worldMatrix = split.world;
    info.transformType = split.scaleType;
    // A uniform scale of 2 gives 0.5.
    info.invScale = 1.0f / split.uniformScale;
    if ((split.scaleType & kScaleNonUniform) != 0) {
        // The bounds of the CPU-scaled copy non-uniformly scaled renderers draw.
        UpdateLocalAABB();
        // The box was just recomputed without scale; scaling the stored one again would turn an
        // extent of 3 under a scale of 3 into 9. The copy keeps the input apart from the output,
        // which is the same member.
        const AABB local = info.localAABB;
        TransformAABB(local, split.scale, info.localAABB);
    }
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const Vector3f& defaultPosition) const {
    const Transform* anchor = PPtr<Transform>::Resolve(m_LightProbeAnchor.GetInstanceID());
    return anchor != nullptr ? anchor->GetPosition() : defaultPosition;
}

// ---------------------------------------------------------------------------------------------
// Materials and subsets

void Renderer::SetMaterialCount(int32_t count) {
    // A negative count is ignored, and an unchanged one costs nothing.
    if (count < 0 || static_cast<size_t>(count) == m_Materials.size())
        return;
    const size_t previous = m_Materials.size();
    if (!m_Materials.resize_uninitialized(static_cast<size_t>(count)))
        return;
    // The resize leaves new slots uninitialized, so they must be set to null references before
    // anything resolves them.
    for (size_t i = previous; i < m_Materials.size(); ++i)
        m_Materials[i] = PPtr<Material>();
    SyncSubsetIndices();
    // The bounds of a statically batched mesh are the union over its material slots, so the count
    // affects them.
    BoundsChanged();
}

// The index must lie within the material count; SetMaterialCount grows the array first where
// needed.
void Renderer::SetMaterial(PPtr<Material> material, int32_t index) {
    m_Materials[static_cast<size_t>(index)] = material;
}

Material* Renderer::GetAndAssignInstantiatedMaterial(int32_t index) {
    Material* material = index >= 0 && index < GetMaterialCount()
                             ? PPtr<Material>::Resolve(m_Materials[static_cast<size_t>(index)].GetInstanceID())
                             : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(material, GetInstanceID());
    // Stores only a material that differs from the one in the slot, so asking again for an
    // instance already in place writes nothing.
    if (instance != material && instance != nullptr) {
        // Growing may leave gaps: with one material and index 2 the count becomes 3 and slot 1
        // holds a null reference.
        if (index >= GetMaterialCount())
            SetMaterialCount(index + 1);
        SetMaterial(PPtr<Material>(instance->GetInstanceID()), index);
    }
    return instance;
}

// Maps a material slot to the sub-mesh it draws. Outside a static batch slot and sub-mesh are the
// same number.
int32_t Renderer::GetSubsetIndex(int32_t materialIndex) const {
    return IsStaticBatched() ? static_cast<int32_t>(m_SubsetIndices[static_cast<size_t>(materialIndex)])
                             : materialIndex;
}

void Renderer::SetSubsetIndex(int32_t materialIndex, int32_t subset) {
    // The first call fills the whole array with each slot's own number, so slots not set yet keep
    // their sub-mesh: with three materials, setting slot 1 to 7 gives 0, 7, 2.
    if (m_SubsetIndices.empty() && m_SubsetIndices.resize_uninitialized(m_Materials.size())) {
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[static_cast<size_t>(materialIndex)] = static_cast<uint32_t>(subset);
    BoundsChanged();
}

// An empty array stays empty, since it means that no subsets were assigned. Otherwise added slots
// get their own number: 4, 5 grown to three materials becomes 4, 5, 2, and shrinking drops the
// tail.
void Renderer::SyncSubsetIndices() {
    const size_t count = m_Materials.size();
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == count)
        return;
    const size_t previous = m_SubsetIndices.size();
    if (!m_SubsetIndices.resize_uninitialized(count))
        return;
    for (size_t i = previous; i < count; ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices() {
    m_SubsetIndices.clear();
    BoundsChanged();
}

// The block is made on first request, lives until the destructor and is also handed to the base,
// so values written through the reference need no further call.
PropertyBlock& Renderer::GetOrCreateCustomProperties() {
    if (m_OwnedCustomProperties == nullptr) {
        m_OwnedCustomProperties = OrvexNew<PropertyBlock>(GetMemoryLabel(), __FILE__, __LINE__);
        SetCustomProperties(m_OwnedCustomProperties);
    }
    return *m_OwnedCustomProperties;
}

// Takes any object; one that is not a renderer counts as not lightmapped.
bool Renderer::UsesLevelLightmap(Object& renderer) {
    const auto* loaded = dynamic_cast<const Renderer*>(&renderer);
    return loaded != nullptr && loaded->IsLightmapped();
}

// Does not ask IsLightmapped, so a caller that wants to leave other renderers alone tests
// UsesLevelLightmap first. Index 2 with offset 3 becomes 5.
void Renderer::OffsetLevelLightmapIndex(Object& renderer, int32_t offset) {
    if (auto* loaded = dynamic_cast<Renderer*>(&renderer))
        loaded->SetLightmapIndex(loaded->GetLightmapIndexInt() + offset);
}

// Layer index 0 has the ID 0 without a lookup.
uint32_t Renderer::GetSortingLayerID() const {
    return m_SortingLayer == 0 ? 0 : TagManager::GetSortingLayerUserIDFromIndex(m_SortingLayer);
}

// ---------------------------------------------------------------------------------------------
// Stored form

// The three bools and the lightmap index pack into one word: no alignment point between them.
template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer) {
    // The order of the calls is the stored layout, shared by writing, reading and the type tree,
    // so moving a field or an alignment point changes the data for all three.
    Component::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMetaFlags);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kLightmapMetaFlags);
    TransferTilingOffset(transfer, m_LightmapTilingOffset);
    // Read into the renderer's own storage: SetMaterial and the remap pass write into it.
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHideInEditorMetaFlags);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMetaFlags);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kHideInEditorMetaFlags);
    // Only the layer's ID is stored. The index is looked up on reading, and OnLoaded needs it
    // afterwards to build the sorting key.
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>)
        m_SortingLayer = static_cast<int16_t>(TagManager::GetSortingLayerIndexFromUniqueID(m_SortingLayerID));
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kHideInEditorMetaFlags);
    transfer.Align();
}

// Renderer kinds with stored fields of their own move these first.
template void Renderer::Transfer(BinaryTransferWriter&);
template void Renderer::Transfer(BinaryTransferReader&);
template void Renderer::Transfer(TypeTreeTransfer&);

void Renderer::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Renderer::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Visits just the fields that hold references instead of running Transfer, so a new reference
// field has to be added in both places.
void Renderer::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::TransferRemap(transfer);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMetaFlags);
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
}

void Renderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Renderer", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// Registered as abstract, with hooks for the message handlers, the placeholder and its cleanup;
// concrete kinds such as MeshRenderer name this class as their base.
ORVEX_IMPLEMENT_ABSTRACT_CLASS(Renderer, Renderer::kClassID, Component::kClassID, &Renderer::InitializeClass,
                               &Renderer::PostInitializeClass, &Renderer::CleanupClass)

} // namespace Orvex
