/*
 * Holds what one UI element draws and copies it into the entries it owns in its canvas's render
 * list. Setters store a value, add dirty flags and report the renderer to the CanvasManager;
 * SyncToCanvas later turns those flags into writes to the main and unmask entries. Entries come
 * from RegisterWithCanvas, and a renderer without one keeps its flags until it is registered. The
 * dirty sets are kept per canvas, so a renderer has to leave the old canvas's set before its
 * cached canvas ID is replaced.
 */
#include "Runtime/UI/CanvasRenderer.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasMeshBatch.h"

#include <algorithm>
#include <limits>

namespace Orvex::UI {

namespace {

constexpr uint32_t kMoveMask = kChangedPosition | kChangedRotation | kChangedScale;

int32_t PropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

Transform* TransformOf(const Component& component) {
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->QueryComponentDerivedFrom(Transform::kClassID))
                                 : nullptr;
}

// Snapping to pixels makes a moved element rebuild its geometry.
bool SnapsToPixels(const Canvas* canvas) {
    return canvas != nullptr && canvas->GetRenderMode() != Canvas::kWorldSpace && canvas->GetPixelPerfect();
}

template <void (CanvasRenderer::*kHandler)()>
void Handle(Object* receiver, int32_t, const MessagePayload&) {
    (static_cast<CanvasRenderer*>(receiver)->*kHandler)();
}

// The payload's integer is the mask of kChanged bits that OnTransformChanged tests.
void HandleRendererTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

} // namespace

CanvasRenderer::~CanvasRenderer() {
    // The slots go first, so that Clear, which empties the vertices, finds no registered entry to
    // write to.
    for (CanvasRenderSlot* slot : {&m_MainSlot, &m_UnmaskSlot})
        if (slot->IsRegistered())
            slot->list->RemoveEntry(*slot);
    Clear();
    // Clear has just marked the renderer dirty and entered it with the manager again, so this
    // removal has to come last.
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(GetCanvas(), *this);
}

Canvas* CanvasRenderer::GetCanvas() const {
    // A cached ID of 0 gives null without a search. An ID that no longer resolves, as after its
    // canvas was destroyed, starts a new search that also replaces the cache.
    if (Canvas* canvas = PPtr<Canvas>::Resolve(m_CachedCanvas))
        return canvas;
    return m_CachedCanvas != 0 ? FindNearestCanvas() : nullptr;
}

void CanvasRenderer::SetDirty(uint32_t flags) {
    // Flags add up until SyncToCanvas clears them. Passing 0 adds none and just reports the
    // renderer under its present canvas.
    m_DirtyFlags = static_cast<uint16_t>(m_DirtyFlags | flags);
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddDirtyRenderer(GetCanvas(), *this);
}

// Climbs from the renderer's own object towards the root, through at most kMaxHierarchyDepth
// transforms, and takes the first object with a Canvas. The result, even none, overwrites the
// cached ID although the method is const, so code that still needs the old canvas must call
// GetCanvas first.
Canvas* CanvasRenderer::FindNearestCanvas() const {
    int32_t depth = 0;
    for (Transform* at = TransformOf(*this); at != nullptr && depth < Transform::kMaxHierarchyDepth;
         at = at->GetParent(), ++depth) {
        GameObject* gameObject = at->GetGameObject();
        if (gameObject == nullptr)
            continue;
        if (auto* canvas = static_cast<Canvas*>(gameObject->QueryComponentExactType(Canvas::kClassID))) {
            m_CachedCanvas = canvas->GetInstanceID();
            return canvas;
        }
    }
    m_CachedCanvas = 0;
    return nullptr;
}

void CanvasRenderer::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    // Set even when equal: the scripts count on the entry being written again.
    SetDirty(kColorChange);
}

void CanvasRenderer::SetIsMask(bool isMask) {
    if (isMask == m_IsMask)
        return;
    m_IsMask = isMask;
    if (isMask)
        BuildStencilMaterials();
    else
        ReleaseStencilMaterials();
    // Handled like a sibling change: the main slot's list, if there is one, is marked for
    // reordering.
    OnTransformChanged(kChangedSiblingOrder);
    SetDirty(kMaterialChange);
}

void CanvasRenderer::SetMaterial(int32_t material, int32_t texture) {
    const bool materialChanged = material != m_Material;
    const bool textureChanged = texture != m_Texture;
    // The stencil copies are made from m_Material, so the new ID is stored before they are
    // rebuilt. A new texture alone leaves the copies as they are.
    m_Material = material;
    if (materialChanged) {
        ReleaseStencilMaterials();
        if (m_IsMask)
            BuildStencilMaterials();
    }
    m_Texture = texture;
    if (materialChanged || textureChanged)
        SetDirty(kMaterialChange);
}

void CanvasRenderer::SetVertices(const UIVertex* vertices, int32_t count) {
    if (count < 0 || vertices == nullptr)
        count = 0;
    // Entries point straight into m_Vertices. With an unchanged count, say 4 and 4, the copy goes
    // into the same buffer and those pointers hold. From 4 to 6 a new buffer is swapped in and the
    // old one freed, so registered entries get the new pointer and count at once, not at the next
    // sync.
    const bool reallocated = count != m_VertexCount;
    if (reallocated)
        std::vector<UIVertex>(vertices, vertices + count).swap(m_Vertices);
    else
        std::copy(vertices, vertices + count, m_Vertices.begin());
    m_VertexCount = count;
    if (reallocated)
        RefreshEntryVertices();
    SetDirty(kVerticesChange);
}

// Runs the update on whichever of the main and unmask entries are registered and marks their lists
// for rebatching, even when the update changes nothing.
template <class Update>
void CanvasRenderer::ForEachSlot(Update&& update) {
    for (CanvasRenderSlot* slot : {&m_MainSlot, &m_UnmaskSlot})
        if (slot->IsRegistered()) {
            update(slot->Entry());
            slot->list->batchDirty = true;
        }
}

void CanvasRenderer::RefreshEntryVertices() {
    ForEachSlot([this](CanvasRenderEntry& entry) {
        entry.vertexData = m_Vertices.data();
        entry.instruction.vertexCount = m_VertexCount;
    });
}

void CanvasRenderer::Clear() {
    SetVertices(nullptr, 0);
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    // SetMaterial releases the copies whenever the material changes, so with material 0 there are
    // none to release.
    if (m_Material != 0)
        ReleaseStencilMaterials();
    m_Material = 0;
    m_Texture = 0;
    SetDirty(kClearChange);
}

Canvas* CanvasRenderer::RegisterWithCanvas(Canvas& canvas, int32_t mode) {
    Canvas* nearest = FindNearestCanvas();
    // Nothing is added when another canvas is nearer; the returned canvas tells the caller where
    // the renderer belongs.
    if (nearest != &canvas)
        return nearest;
    canvas.GetRenderList().AddEntry((mode & kUnmaskMode) != 0 ? m_UnmaskSlot : m_MainSlot);
    SetDirty(kRegistration);
    return nearest;
}

void CanvasRenderer::SyncToCanvas() {
    // Both early exits leave the flags set, so the work waits for a later call. A flag from
    // kSyncWhenInactive lets an inactive renderer through, and then its other pending flags are
    // handled too.
    if (m_DirtyFlags == 0 || (!m_MainSlot.IsRegistered() && !m_UnmaskSlot.IsRegistered()))
        return;
    const GameObject* gameObject = GetGameObject();
    if ((gameObject == nullptr || !gameObject->IsActive()) && (m_DirtyFlags & kSyncWhenInactive) == 0)
        return;
    const uint32_t flags = m_DirtyFlags;
    // The order of the steps matters: bounds are read from the vertices, the rect from bounds and
    // matrix, and the material is chosen by the mask state.
    if (flags & kDirtyMainIndex)
        UpdateMainIndex();
    if (flags & kDirtyMatrix)
        UpdateMatrix();
    if (flags & kDirtyVertices)
        RefreshEntryVertices();
    if (flags & kDirtyBounds)
        ForEachSlot([this](CanvasRenderEntry& entry) { UpdateBounds(entry); });
    if (flags & kDirtyRect)
        for (CanvasRenderSlot* slot : {&m_MainSlot, &m_UnmaskSlot})
            if (slot->IsRegistered()) {
                slot->Entry().rect = ComputeCanvasEntryRect(slot->Entry());
                // Without a kMovesRebatch flag this step updates the rect and leaves batchDirty as
                // it was.
                slot->list->batchDirty |= (flags & kMovesRebatch) != 0;
            }
    if (flags & kDirtyMaskState) {
        if (m_MainSlot.IsRegistered())
            m_MainSlot.Entry().maskState = m_IsMask ? kCanvasMask : kCanvasMaskNone;
        if (m_UnmaskSlot.IsRegistered())
            m_UnmaskSlot.Entry().maskState = kCanvasUnmask;
        // The empty update is there for ForEachSlot's side effect of setting batchDirty.
        ForEachSlot([](CanvasRenderEntry&) {});
    }
    if (flags & kDirtyColor)
        ForEachSlot([this](CanvasRenderEntry& entry) { entry.color = m_Color; });
    if (flags & kDirtyAlpha)
        ForEachSlot([this](CanvasRenderEntry& entry) { UpdateAlpha(entry); });
    if (flags & kDirtyMaterial)
        ForEachSlot([this](CanvasRenderEntry& entry) { UpdateMaterial(entry); });
    // Cleared at the end because UpdateMatrix reads m_DirtyFlags itself.
    m_DirtyFlags = 0;
}

void CanvasRenderer::UpdateMainIndex() {
    // Both entries get the main slot's index: with main at entry 3 and unmask at 7, both hold 3.
    const int32_t main = m_MainSlot.IsRegistered() ? m_MainSlot.entryIndex : -1;
    ForEachSlot([main](CanvasRenderEntry& entry) { entry.mainIndex = main; });
}

void CanvasRenderer::UpdateMatrix() {
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    const Matrix4x4f world = transform->GetLocalToWorldMatrix();
    for (CanvasRenderSlot* slot : {&m_MainSlot, &m_UnmaskSlot})
        if (slot->IsRegistered()) {
            // The list's matrix takes world to canvas space, so the product takes the renderer's
            // local space straight to the canvas's.
            MultiplyMatrices3x4(slot->list->canvasMatrix, world, slot->Entry().matrix);
            slot->list->batchDirty |= (m_DirtyFlags & kMovesRebatch) != 0;
        }
}

// Starting from inverted infinities lets the first vertex set both ends. With no vertices they
// stay inverted, which ComputeCanvasEntryRect reads as an empty box. Positions (0, 5, 0) and (10,
// -5, 0) give a minimum of (0, -5, 0) and a maximum of (10, 5, 0).
void CanvasRenderer::UpdateBounds(CanvasRenderEntry& entry) {
    const float inf = std::numeric_limits<float>::infinity();
    entry.localMin = Vector3f(inf, inf, inf);
    entry.localMax = Vector3f(-inf, -inf, -inf);
    for (int32_t v = 0; v < entry.instruction.vertexCount; ++v) {
        const Vector3Layout& p = entry.vertexData[v].position;
        entry.localMin = Vector3f(std::min(entry.localMin.x, p.x), std::min(entry.localMin.y, p.y),
                                  std::min(entry.localMin.z, p.z));
        entry.localMax = Vector3f(std::max(entry.localMax.x, p.x), std::max(entry.localMax.y, p.y),
                                  std::max(entry.localMax.z, p.z));
    }
}

void CanvasRenderer::UpdateAlpha(CanvasRenderEntry& entry) {
    const Canvas* canvas = GetCanvas();
    const Transform* stop = canvas != nullptr ? TransformOf(*canvas) : nullptr;
    entry.alpha = GetCanvasGroupAlpha(TransformOf(*this), stop, 1.0f);
}

void CanvasRenderer::UpdateMaterial(CanvasRenderEntry& entry) const {
    // Goes by the entry's maskState, not m_IsMask, so the mask state must be written first. If the
    // stencil copies could not be made their IDs are 0, and IsDrawn does not count a renderer's
    // entry with material 0 as drawn.
    entry.instruction.materialID = entry.maskState == kCanvasUnmask ? m_UnmaskStencilMaterial
                                   : entry.maskState == kCanvasMask ? m_MaskStencilMaterial
                                                                    : m_Material;
    entry.instruction.textureID = m_Texture;
}

void CanvasRenderer::BuildStencilMaterials() {
    const Material* base = PPtr<Material>::Resolve(m_Material);
    // Callers come here holding no copies, so leaving early keeps both IDs at 0.
    if (base == nullptr)
        return;
    Material& source = const_cast<Material&>(*base);
    const int32_t stencil = PropertyID("_Stencil"), op = PropertyID("_StencilOp"),
                  readMask = PropertyID("_StencilReadMask"), writeMask = PropertyID("_StencilWriteMask"),
                  colorMask = PropertyID("_ColorMask");
    const bool hasStencil = source.HasProperty(stencil);
    const int32_t s = hasStencil ? static_cast<int32_t>(source.GetFloat(stencil)) : 0;
    // Each mask level takes the next stencil bit while s is a run of low ones: s = 0 gives both =
    // 1 and next = 1, s = 1 gives 3 and 2, s = 3 gives 7 and 4.
    const auto both = static_cast<float>(s | (s + 1));
    const auto next = static_cast<float>(s + 1);
    Material* mask = Material::CreateCopy(source, kCanvasRuntimeHideFlags);
    Material* unmask = Material::CreateCopy(source, kCanvasRuntimeHideFlags);
    // Both copies are kept or neither, so the two IDs are set together.
    if (mask == nullptr || unmask == nullptr) {
        DestroySingleObject(mask);
        DestroySingleObject(unmask);
        return;
    }
    if (source.HasProperty(op))
        mask->SetFloat(op, 2.0f);
    // The mask reads the outer levels' bits and writes just its own: for s = 1, read mask 1, write
    // mask 2, reference 3.
    if (hasStencil && source.HasProperty(readMask))
        mask->SetFloat(readMask, source.GetFloat(stencil));
    if (hasStencil && source.HasProperty(writeMask))
        mask->SetFloat(writeMask, next);
    if (hasStencil)
        mask->SetFloat(stencil, both);
    unmask->SetFloat(op, 1.0f);
    unmask->SetFloat(colorMask, 0.0f);
    // Here the mask's own bit takes part in the test: for s = 1 the read mask is 3, while the
    // write mask is again 2 and leaves the outer bits untouched.
    if (hasStencil && source.HasProperty(readMask))
        unmask->SetFloat(readMask, both);
    if (hasStencil && source.HasProperty(writeMask))
        unmask->SetFloat(writeMask, next);
    if (hasStencil)
        unmask->SetFloat(stencil, both);
    m_MaskStencilMaterial = mask->GetInstanceID();
    m_UnmaskStencilMaterial = unmask->GetInstanceID();
}

void CanvasRenderer::ReleaseStencilMaterials() {
    for (int32_t* id : {&m_MaskStencilMaterial, &m_UnmaskStencilMaterial}) {
        if (Material* material = PPtr<Material>::Resolve(*id))
            DestroyObjectHighLevel(material, false);
        *id = 0;
    }
}

// Marks canvases for reordering from the given one upwards and stops after the first whose list
// has entries. If C is empty and its parent B is not, C and B are marked and B's parent is left
// alone.
void CanvasRenderer::SetOrderDirtyUpwards(Canvas& canvas) {
    int32_t depth = 0;
    for (Canvas* at = &canvas; at != nullptr && depth < Transform::kMaxHierarchyDepth;
         at = at->GetParentCanvas(), ++depth) {
        at->GetRenderList().orderDirty = true;
        if (!at->GetRenderList().entries.empty())
            return;
    }
}

void CanvasRenderer::OnTransformChanged(uint32_t mask) {
    CanvasManager* manager = GetCanvasManager();
    if (m_HierarchyStale) {
        m_HierarchyStale = false;
        // A move inherited from an ancestor ends here with the kInheritedMove flags. On a
        // pixel-snapping canvas it goes on, because the dimension message below must still be
        // sent.
        if ((mask & kChangedByAncestor) != 0 && !SnapsToPixels(GetCanvas())) {
            SetDirty(kInheritedMove);
            return;
        }
    }
    if ((mask & kChangedParent) != 0) {
        // This must come before FindNearestCanvas, which replaces the cached ID that GetCanvas
        // uses to find the old canvas's dirty set.
        if (manager != nullptr)
            manager->RemoveDirtyRenderer(GetCanvas(), *this);
        CanvasRenderList* old = m_MainSlot.list;
        if (Canvas* canvas = FindNearestCanvas()) {
            // A move between canvases marks both lists: the old one loses the renderer and the new
            // one gains it.
            if (old != nullptr && old != &canvas->GetRenderList())
                old->orderDirty = true;
            SetOrderDirtyUpwards(*canvas);
        } else if (old != nullptr) {
            old->orderDirty = true;
        }
    }
    if ((mask & kChangedSiblingOrder) != 0 && m_MainSlot.IsRegistered())
        m_MainSlot.list->orderDirty = true;
    if ((mask & kMoveMask) != 0 && SnapsToPixels(GetCanvas()))
        if (GameObject* gameObject = GetGameObject())
            gameObject->SendMessage(kOnRectTransformDimensionsChange, MessagePayload());
    // A registered renderer whose list already awaits reordering is not marked here;
    // RegisterWithCanvas sets kRegistration when it is entered again.
    if (!m_MainSlot.IsRegistered() || !m_MainSlot.list->orderDirty)
        SetDirty(kTransformChange);
}

void CanvasRenderer::OnCanvasHierarchyChanged() {
    // The canvas above may have gone or a new one come between: forget the old, find the nearest.
    CanvasManager* manager = GetCanvasManager();
    if (manager != nullptr)
        manager->RemoveDirtyRenderer(GetCanvas(), *this);
    FindNearestCanvas();
    // Flags still pending are kept, and the call with 0 enters the renderer in the new canvas's
    // dirty set.
    if (m_DirtyFlags != 0)
        SetDirty(0);
}

void CanvasRenderer::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    const GameObject* gameObject = GetGameObject();
    // An active renderer not yet in a list has its canvas marked for reordering; an inactive or
    // registered one needs nothing here.
    if (gameObject == nullptr || !gameObject->IsActive() || m_MainSlot.IsRegistered() || (awakeMode & 0x1) != 0)
        return;
    if (Canvas* canvas = FindNearestCanvas())
        SetOrderDirtyUpwards(*canvas);
}

void CanvasRenderer::CheckConsistency() {
    Component::CheckConsistency();
    if (m_MainSlot.IsRegistered())
        m_MainSlot.list->orderDirty = true;
}

// Just the component's base data is written. Vertices, colour, material, texture and mask flag are
// not saved, so they have to be set again after loading.
void CanvasRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Component::TransferWrite(transfer);
}

void CanvasRenderer::TransferRead(BinaryTransferReader& transfer) {
    Component::TransferRead(transfer);
}

void CanvasRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::TransferRemap(transfer);
}

void CanvasRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "CanvasRenderer", this, kMetaNone);
    Component::Transfer(transfer);
    transfer.EndField();
}

void CanvasRenderer::InitializeClass() {
    // The transform message is registered with an integer parameter because its handler reads the
    // change mask from the payload; the other two ignore theirs.
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleRendererTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnCanvasGroupChanged, &Handle<&CanvasRenderer::OnCanvasGroupChanged>);
    RegisterMessageHandler(kClassID, kOnCanvasHierarchyChanged, &Handle<&CanvasRenderer::OnCanvasHierarchyChanged>);
}

ORVEX_IMPLEMENT_CLASS(CanvasRenderer, CanvasRenderer::kClassID, Component::kClassID, &CanvasRenderer::InitializeClass)

} // namespace Orvex::UI
