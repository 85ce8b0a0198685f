/*
 * Gathers the renderers below a canvas into an ordered list, turns the list into batched meshes
 * and draws them for a camera or over the window. Order changes set a dirty flag; UpdateBatches,
 * run first by both draw paths, rebuilds the list and then the batches. A canvas links to the
 * nearest active canvas above it and is drawn by that parent at a placeholder in the list, unless
 * it has no parent or overrides sorting, when the manager holds it as a root. Scale settings are
 * forwarded to the top of the chain, and camera and render mode are read from there.
 */
#include "Runtime/UI/Canvas.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Renderers/DeviceMaterialProperties.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/UI/CanvasBatchRuns.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/GenerateCanvasBatches.h"
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Orvex::UI {

namespace {

constexpr uint32_t kCameraMetaFlags = 2048;
constexpr uint32_t kSortingMetaFlags = 1;
// The setters clamp to this, so zero or a negative number becomes 0.0001 and the divisions by the
// scale factor stay defined.
constexpr float kSmallestFactor = 0.0001f;
// The floor CheckConsistency applies to the scale factor, ten times that of the setter.
constexpr float kSmallestLoadedScaleFactor = 0.001f;

// Null when the component has no game object. The cast is unchecked, so T must fit the class that
// classID names.
template <class T>
T* ComponentOf(const Component& component, int32_t classID) {
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<T*>(gameObject->QueryComponentDerivedFrom(classID)) : nullptr;
}

void HandleCanvasTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Canvas*>(receiver)->OnTransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void HandleHierarchyChanged(Object* receiver, int32_t, const MessagePayload&) {
    auto* canvas = static_cast<Canvas*>(receiver);
    if (canvas->IsActiveAndEnabled())
        canvas->UpdateParentCanvas();
}

// Renderers of the subtree in pre-order: an object's own components, then its children in order.
void CollectRenderers(Transform& transform, std::vector<CanvasRenderer*>& out) {
    // Objects of nested canvases are walked too: RebuildRenderList needs their renderers to learn
    // where in the order a nested canvas begins.
    if (GameObject* gameObject = transform.GetGameObject())
        for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentClassIDAt(i) == CanvasRenderer::kClassID)
                if (Component* component = gameObject->GetComponentAt(i))
                    out.push_back(static_cast<CanvasRenderer*>(component));
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child, out);
}

// Renderers below the canvas that belong to it, not descending into objects of another canvas.
void MarkRenderersHierarchyStale(Transform& transform, bool isCanvasRoot) {
    // The starting object carries the canvas itself, so isCanvasRoot lets the walk enter it. The
    // recursion passes false, and an object below with a Canvas stops the walk whether or not that
    // canvas is active.
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr || (!isCanvasRoot && gameObject->QueryComponentExactType(Canvas::kClassID) != nullptr))
        return;
    for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
        if (gameObject->GetComponentClassIDAt(i) == CanvasRenderer::kClassID)
            if (Component* component = gameObject->GetComponentAt(i))
                static_cast<CanvasRenderer*>(component)->MarkHierarchyStale();
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            MarkRenderersHierarchyStale(*child, false);
}

// The search starts at the parent, so a transform does not count as its own ancestor. The depth
// bound ends the walk even if the links formed a loop.
bool IsAncestorOf(const Transform& ancestor, const Transform& transform) {
    int32_t depth = 0;
    for (const Transform* at = transform.GetParent(); at != nullptr && depth < Transform::kMaxHierarchyDepth;
         at = at->GetParent(), ++depth)
        if (at == &ancestor)
            return true;
    return false;
}

// The overlay draws a pass tagged ALWAYS and one with no light mode tag at all, even where its
// lighting would make it a vertex-lit pass elsewhere.
bool DrawsInOverlay(const ShaderLang::Pass& pass) {
    return ShaderLang::FindShaderTag(pass.GetTags(), "LIGHTMODE") == -1 ||
           pass.GetLightMode() == ShaderLang::kPassAlways;
}

// The box of the corners taken through the matrix.
MinMaxAABB TransformBox(const Matrix4x4f& matrix, const Vector3f& lo, const Vector3f& hi) {
    MinMaxAABB box;
    // Each bit of the number picks the high or low side of one axis: corner 5, binary 101, is
    // (hi.x, lo.y, hi.z). All eight are taken because a rotation can make any of them the extreme.
    for (int corner = 0; corner < 8; ++corner)
        box.Encapsulate(matrix.MultiplyPoint3(
            Vector3f((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z)));
    return box;
}

} // namespace

Canvas::Canvas(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Canvas::~Canvas() {
    ClearCanvasBatches(m_Batches);
}

Transform* Canvas::GetTransform() const {
    return ComponentOf<Transform>(*this, Transform::kClassID);
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::AsRectTransform(GetTransform());
}

Canvas* Canvas::GetRootCanvas() {
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->GetRootCanvas());
}

// Follows the parent links to the canvas that has none. It passes through canvases that override
// sorting, since they keep their parent link; SubmitBatch and AssignAbsoluteDepths stop at those
// instead.
const Canvas* Canvas::GetRootCanvas() const {
    const Canvas* at = this;
    for (int32_t depth = 0; at->m_ParentCanvas != nullptr && depth < Transform::kMaxHierarchyDepth; ++depth)
        at = at->m_ParentCanvas;
    return at;
}

Camera* Canvas::GetCamera() const {
    return PPtr<Camera>::Resolve(GetRootCanvas()->m_Camera.GetInstanceID());
}

// The camera is kept by instance ID and resolved on each read. GetCamera asks the root, so a
// camera set on a nested canvas has no effect while the canvas stays nested.
void Canvas::SetCamera(Camera* camera) {
    m_Camera = PPtr<Camera>(camera != nullptr ? camera->GetInstanceID() : 0);
}

// The root's mode counts for the whole chain. A camera mode whose camera is unset or no longer
// resolves is reported as overlay, so a result of kScreenSpaceCamera implies that GetCamera found
// one.
int32_t Canvas::GetRenderMode() const {
    const int32_t mode = GetRootCanvas()->m_RenderMode;
    return mode == kScreenSpaceCamera && GetCamera() == nullptr ? kScreenSpaceOverlay : mode;
}

void Canvas::SetRenderMode(int32_t mode) {
    m_RenderMode = mode;
    SetOrderDirty();
}

// The setting comes from the first canvas up the chain that overrides it, or from the topmost one
// when none does.
bool Canvas::GetPixelPerfect() const {
    const Canvas* at = this;
    for (int32_t depth = 0; at->m_ParentCanvas != nullptr && !at->m_OverridePixelPerfect &&
                            depth < Transform::kMaxHierarchyDepth;
         ++depth)
        at = at->m_ParentCanvas;
    return at->m_PixelPerfect;
}

// Both holders of the order need to know: the parent sorts its nested canvases by this number when
// it rebuilds its list, and the manager sorts the roots by it.
void Canvas::SetSortingOrder(int16_t order) {
    m_SortingOrder = order;
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->SetOrderDirty();
    if (CanvasManager* manager = GetCanvasManager())
        manager->SortRootCanvases();
}

void Canvas::SetSortingLayerID(uint32_t id) {
    m_SortingLayerID = id;
    RefreshSortingLayerValue();
}

// The index is cached so that CompareNestedCanvases can compare layers without a lookup; it must
// be refreshed whenever the ID changes.
void Canvas::RefreshSortingLayerValue() {
    m_SortingLayerValue = static_cast<int16_t>(TagManager::GetSortingLayerIndexFromUniqueID(m_SortingLayerID));
}

// CheckConsistency moves the canvas between its parent's nested list and the manager's roots to
// match the new flag.
void Canvas::SetOverrideSorting(bool value) {
    m_OverrideSorting = value;
    CheckConsistency();
}

void Canvas::BroadcastDimensionsChange() {
    if (Transform* transform = GetTransform())
        transform->BroadcastMessageToHierarchy(kOnRectTransformDimensionsChange, MessagePayload());
}

void Canvas::BroadcastHierarchyChanged() {
    if (Transform* transform = GetTransform())
        transform->BroadcastMessageToHierarchy(kOnCanvasHierarchyChanged, MessagePayload());
}

// The factor belongs to the topmost canvas, so a nested one hands the call up. The rectangle is
// resized before the message goes out, so receivers see the new size.
void Canvas::SetScaleFactor(float factor) {
    if (m_ParentCanvas != nullptr) {
        m_ParentCanvas->SetScaleFactor(factor);
        return;
    }
    // With the factor as its first argument, std::max returns a NaN unchanged, which is why the
    // NaN test still has to follow the clamp.
    factor = std::max(factor, kSmallestFactor);
    if (std::isnan(factor) || factor == m_ScaleFactor)
        return;
    m_ScaleFactor = factor;
    UpdateCanvasRectTransform(true);
    BroadcastDimensionsChange();
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (m_ParentCanvas != nullptr) {
        m_ParentCanvas->SetReferencePixelsPerUnit(value);
        return;
    }
    value = std::max(value, kSmallestFactor);
    if (value == m_ReferencePixelsPerUnit)
        return;
    m_ReferencePixelsPerUnit = value;
    BroadcastDimensionsChange();
}

// Alpha builds up from the top: the parent's alpha is worked out first, then the groups from this
// transform up to the parent's are applied to it. Stopping at the parent's transform keeps groups
// above it from counting twice.
float Canvas::GetCanvasAlpha() const {
    const float parentAlpha = m_ParentCanvas != nullptr ? m_ParentCanvas->GetCanvasAlpha() : 1.0f;
    const Transform* stop = m_ParentCanvas != nullptr ? m_ParentCanvas->GetTransform() : nullptr;
    return GetCanvasGroupAlpha(GetTransform(), stop, parentAlpha);
}

// The union of the batch meshes' boxes and those of the nested canvases, computed on demand and
// kept until SetBoundsDirtyUpwards marks it stale.
AABB Canvas::GetBounds() {
    if (m_BoundsDirty) {
        MinMaxAABB box;
        for (const auto& [index, batch] : m_Batches) {
            const AABB bounds = GetBatchMeshBounds(batch);
            box.Encapsulate(bounds.m_Center - bounds.m_Extent);
            box.Encapsulate(bounds.m_Center + bounds.m_Extent);
        }
        for (Canvas* nested : m_NestedCanvases) {
            const AABB bounds = nested->GetBounds();
            box.Encapsulate(bounds.m_Center - bounds.m_Extent);
            box.Encapsulate(bounds.m_Center + bounds.m_Extent);
        }
        m_Bounds = box;
        m_BoundsDirty = false;
    }
    if (m_Bounds.IsEmpty())
        return AABB::zero;
    // Converts corners to centre and half size: a box from (0, 0, 0) to (100, 50, 0) gives centre
    // (50, 25, 0) and extent (50, 25, 0).
    return AABB((m_Bounds.m_Min + m_Bounds.m_Max) * 0.5f, (m_Bounds.m_Max - m_Bounds.m_Min) * 0.5f);
}

// Ancestors are marked along with this canvas because each box takes in those of the canvases
// nested below it.
void Canvas::SetBoundsDirtyUpwards() {
    int32_t depth = 0;
    for (Canvas* at = this; at != nullptr && depth < Transform::kMaxHierarchyDepth; at = at->m_ParentCanvas, ++depth)
        at->m_BoundsDirty = true;
}

// FillNestedCanvasEntry uses this copy to bring nested canvases into this canvas's space, so it
// has to be renewed when the transform moves.
void Canvas::CacheWorldToCanvasMatrix() {
    if (Transform* transform = GetTransform())
        m_RenderList.canvasMatrix = transform->GetWorldToLocalMatrix();
}

bool Canvas::HasNested(const Canvas& nested) const {
    return std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), &nested) != m_NestedCanvases.end();
}

// There is no test for duplicates: callers must have left the old list or checked HasNested. A
// second entry would shift the matching of placeholders to canvases in WalkBatches.
void Canvas::AddNested(Canvas& nested) {
    m_NestedCanvases.push_back(&nested);
    SetOrderDirty();
}

void Canvas::RemoveNested(Canvas& nested) {
    m_NestedCanvases.erase(std::remove(m_NestedCanvases.begin(), m_NestedCanvases.end(), &nested),
                           m_NestedCanvases.end());
    SetOrderDirty();
}

// Finds the nearest active canvas above and moves this one to the list that fits. The order
// matters: both chains' bounds are marked stale and the old registration is undone while
// m_ParentCanvas still names the old parent; then the link changes and the new registration is
// made.
void Canvas::UpdateParentCanvas() {
    Canvas* found = nullptr;
    Transform* transform = GetTransform();
    int32_t depth = 0;
    for (Transform* at = transform != nullptr ? transform->GetParent() : nullptr;
         at != nullptr && found == nullptr && depth < Transform::kMaxHierarchyDepth; at = at->GetParent(), ++depth) {
        GameObject* gameObject = at->GetGameObject();
        auto* canvas = gameObject != nullptr ? static_cast<Canvas*>(gameObject->QueryComponentExactType(kClassID)) : nullptr;
        if (canvas != nullptr && canvas->IsActiveAndEnabled())
            found = canvas;
    }
    if (found == m_ParentCanvas)
        return;
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas != nullptr)
        SetBoundsDirtyUpwards();
    if (found != nullptr)
        found->SetBoundsDirtyUpwards();
    // A canvas with no parent or with overridden sorting sits among the manager's roots, any other
    // in its parent's nested list. Leaving and entering use the same test, which keeps a canvas
    // out of both lists at once.
    if (m_ParentCanvas == nullptr || m_OverrideSorting) {
        if (manager != nullptr)
            manager->RemoveRootCanvas(*this);
    } else {
        m_ParentCanvas->RemoveNested(*this);
    }
    m_ParentCanvas = found;
    if (found == nullptr || m_OverrideSorting) {
        if (manager != nullptr)
            manager->AddRootCanvas(*this);
    } else {
        found->AddNested(*this);
    }
}

void Canvas::OnTransformChanged(uint32_t mask) {
    if (!IsActiveAndEnabled())
        return;
    // The parent is renewed first, so a sibling change in the same mask dirties the list of the
    // new parent rather than the old one.
    if ((mask & kChangedParent) != 0)
        UpdateParentCanvas();
    if ((mask & kChangedSiblingOrder) != 0 && m_ParentCanvas != nullptr)
        m_ParentCanvas->SetOrderDirty();
    if (Transform* transform = GetTransform())
        MarkRenderersHierarchyStale(*transform, true);
    CacheWorldToCanvasMatrix();
}

void Canvas::CheckConsistency() {
    Behaviour::CheckConsistency();
    m_ScaleFactor = std::max(m_ScaleFactor, kSmallestLoadedScaleFactor);
    CanvasManager* manager = GetCanvasManager();
    // Brings the lists in line with m_OverrideSorting, which may have changed by loading or by the
    // setter. Testing HasNested first makes a repeated call harmless: when list and flag agree,
    // nothing moves.
    if (m_ParentCanvas != nullptr) {
        const bool nested = m_ParentCanvas->HasNested(*this);
        if (nested && m_OverrideSorting) {
            m_ParentCanvas->RemoveNested(*this);
            if (manager != nullptr)
                manager->AddRootCanvas(*this);
        } else if (!nested && !m_OverrideSorting) {
            m_ParentCanvas->AddNested(*this);
            if (manager != nullptr)
                manager->RemoveRootCanvas(*this);
        }
    }
    if (GetRenderMode() == kScreenSpaceOverlay && manager != nullptr)
        manager->SortRootCanvases();
}

// Fits a root canvas that is not in world space to its camera's viewport or to the window: size in
// canvas units, scale, position and rotation. World-space canvases and nested ones keep their own
// rectangle.
void Canvas::UpdateCanvasRectTransform(bool alignToCamera) {
    RectTransform* rect = GetRectTransform();
    if (rect != nullptr && m_RenderMode != kWorldSpace && m_ParentCanvas == nullptr) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        const int32_t mode = GetRenderMode();
        float w = 0.0f, h = 0.0f, worldScale = 1.0f;
        // GetRenderMode reports this mode only when a camera resolved, so the pointer is used
        // without a null test.
        if (mode == kScreenSpaceCamera) {
            Camera* camera = GetCamera();
            const Rectf viewport = camera->GetScreenViewportRect();
            w = viewport.width;
            h = viewport.height;
            // A viewport height of zero or NaN would spoil the division; the world scale then
            // stays 1 before the scale factor is applied.
            if (h != 0.0f && !std::isnan(h)) {
                // World height of the view at the plane distance, divided by its pixels. A field
                // of view of 60 degrees at distance 100 sees 2 * 100 * tan(30°) = 115.5 units, or
                // about 0.107 per pixel at height 1080; an orthographic size of 5 at height 1000
                // gives 0.01.
                const double tangent = std::tan(double(camera->GetFieldOfView()) * 0.5 / 360.0 * 2.0 * 3.1415927);
                worldScale = camera->GetOrthographic() ? 2.0f * camera->GetOrthographicSize() / h
                                                       : static_cast<float>(2.0 * m_PlaneDistance * tangent) / h;
            }
            worldScale *= m_ScaleFactor;
        } else {
            const Rectf& window = GetModuleInterface<RenderLoopServices>().GetWindowRect();
            w = window.width;
            h = window.height;
            worldScale = m_ScaleFactor;
        }
        // Size shrinks as scale grows, so the area covered stays the same: a 1920 by 1080 window
        // at factor 2 makes a canvas of 960 by 540 units, each two pixels wide.
        const Vector2f size{w / m_ScaleFactor, h / m_ScaleFactor};
        if (size.x != rect->GetSizeDelta().x || size.y != rect->GetSizeDelta().y)
            rect->SetSizeDelta(size);
        // Scale and rotation changes are collected in a mask and announced by one message at the
        // end, when the rectangle is in its final state.
        uint32_t changes = 0;
        const Vector3f& scale = rect->GetLocalScale();
        if (scale.x != worldScale || scale.y != worldScale || scale.z != worldScale) {
            rect->SetLocalScaleDeferred(Vector3f(worldScale, worldScale, worldScale));
            rect->RecalculateScaleType();
            changes |= kChangedScale;
        }
        if (mode == kScreenSpaceOverlay) {
            // Anchors at the origin and a centred pivot put the lower left corner at (0, 0): a
            // 1920 by 1080 window places the pivot at (960, 540).
            rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
            const Quaternionf rotation = rect->GetRotation();
            if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f || rotation.w != 1.0f) {
                rect->SetRotationWithoutNotification(Quaternionf());
                changes |= kChangedRotation;
            }
        } else if (alignToCamera) {
            changes |= AlignToCamera();
        }
        if (changes != 0)
            rect->SendTransformChanged(changes);
    }
    for (Canvas* nested : m_NestedCanvases)
        nested->UpdateCanvasRectTransform(true);
}

// Moves the canvas onto the plane in front of the camera, facing as the camera does, and returns
// the change bits without notifying. The caller must send them, which lets
// UpdateCanvasRectTransform merge them with a scale change.
uint32_t Canvas::AlignToCamera() {
    Camera* camera = GetCamera();
    Transform* transform = GetTransform();
    if (!IsRootCanvas() || GetRenderMode() != kScreenSpaceCamera || camera == nullptr || transform == nullptr)
        return 0;
    Transform* cameraTransform = ComponentOf<Transform>(*camera, Transform::kClassID);
    // A camera on the canvas's own object or below it would move along with the canvas, so each
    // alignment would displace its own target.
    if (cameraTransform == nullptr || cameraTransform == transform || IsAncestorOf(*transform, *cameraTransform))
        return 0;
    uint32_t changes = 0;
    const Vector3f target =
        cameraTransform->GetPosition() + cameraTransform->TransformDirection(Vector3f(0.0f, 0.0f, m_PlaneDistance));
    // Writing only on a difference keeps the mask at 0 for a camera at rest, and then no message
    // is sent.
    if (transform->GetPosition() != target) {
        transform->SetPositionWithoutNotification(target);
        changes |= kChangedPosition;
    }
    const Quaternionf rotation = cameraTransform->GetRotation();
    const Quaternionf own = transform->GetRotation();
    if (own.x != rotation.x || own.y != rotation.y || own.z != rotation.z || own.w != rotation.w) {
        transform->SetRotationWithoutNotification(rotation);
        changes |= kChangedRotation;
    }
    return changes;
}

void Canvas::AlignToCameraAndNotify() {
    const uint32_t changes = AlignToCamera();
    if (changes != 0)
        if (Transform* transform = GetTransform())
            transform->SendTransformChanged(changes);
}

// Fills the placeholder that stands for a nested canvas in this list, with its box in this
// canvas's space so that batching can place it among the renderers' boxes. It relies on
// canvasMatrix being current.
void Canvas::FillNestedCanvasEntry(Canvas& nested, CanvasRenderEntry& entry) {
    entry = CanvasRenderEntry();
    entry.instruction.isNestedCanvas = true;
    Transform* transform = nested.GetTransform();
    // Even without a transform the entry keeps its nested flag, so the placeholder still exists
    // and takes its turn in the walks.
    if (transform == nullptr)
        return;
    MultiplyMatrices3x4(m_RenderList.canvasMatrix, transform->GetLocalToWorldMatrix(), entry.matrix);
    const RectTransform* rect = nested.GetRectTransform();
    const Rectf r = rect != nullptr ? const_cast<RectTransform*>(rect)->GetRect() : Rectf{};
    entry.localMin = Vector3f(r.x, r.y, 0.0f);
    entry.localMax = Vector3f(r.x + r.width, r.y + r.height, 0.0f);
    const MinMaxAABB box = TransformBox(entry.matrix, entry.localMin, entry.localMax);
    // Position and size from the box's corners: (10, 20) to (110, 70) gives {10, 20, 100, 50}.
    // Depth is dropped.
    entry.rect = {box.m_Min.x, box.m_Min.y, box.m_Max.x - box.m_Min.x, box.m_Max.y - box.m_Min.y};
}

// Sorts by layer, then by sorting order, then by place in the hierarchy; overlay canvases skip the
// layer. Two canvases equal in all of these compare false both ways, as the stable sort requires.
bool Canvas::CompareNestedCanvases(const Canvas* a, const Canvas* b) {
    if (a->GetRenderMode() != kScreenSpaceOverlay && a->m_SortingLayerValue != b->m_SortingLayerValue)
        return a->m_SortingLayerValue < b->m_SortingLayerValue;
    if (a->m_SortingOrder != b->m_SortingOrder)
        return a->m_SortingOrder < b->m_SortingOrder;
    // -1 marks a canvas that got no placeholder; such canvases go last among equals. Testing a
    // first also answers false when both are unplaced.
    if (a->m_NestedOrder == -1.0f)
        return false;
    if (b->m_NestedOrder == -1.0f)
        return true;
    return a->m_NestedOrder < b->m_NestedOrder;
}

// Walks the subtree in hierarchy order, registers the renderers that belong here, puts one
// placeholder where each nested canvas begins, and closes masks after their subtrees. Afterwards
// the batches are marked stale, since their entries have been replaced.
void Canvas::RebuildRenderList() {
    Transform* transform = GetTransform();
    if (!m_RenderList.orderDirty || transform == nullptr)
        return;
    std::vector<CanvasRenderer*> renderers;
    CollectRenderers(*transform, renderers);
    m_RenderList.Clear();
    // Cleared before the walk, because -1 is also how the loop below recognises a canvas not yet
    // placed.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_NestedOrder = -1.0f;
    // A stack of the masks whose subtrees are still being walked, innermost last.
    std::vector<CanvasRenderer*> masks;
    int32_t counter = 0;
    for (CanvasRenderer* renderer : renderers) {
        Transform* own = ComponentOf<Transform>(*renderer, Transform::kClassID);
        // Pre-order means the first renderer outside a mask's subtree ends it, so the mask is
        // registered a second time in unmask mode. For a mask M with children a and b followed by
        // a sibling c, the order is M, a, b, unmask M, c.
        while (!masks.empty() && masks.back() != renderer && own != nullptr &&
               !IsAncestorOf(*ComponentOf<Transform>(*masks.back(), Transform::kClassID), *own)) {
            masks.back()->RegisterWithCanvas(*this, CanvasRenderer::kUnmaskMode);
            masks.pop_back();
        }
        if (renderer->GetIsMask())
            masks.push_back(renderer);
        Canvas* nearest = renderer->RegisterWithCanvas(*this, 0);
        if (nearest == nullptr || nearest == this)
            continue;
        // The renderer may lie several canvases down; the climb ends at the one directly below
        // this canvas, as that is the one this list draws.
        Canvas* nested = nearest;
        for (int32_t depth = 0; nested != nullptr && nested->m_ParentCanvas != this && depth < Transform::kMaxHierarchyDepth;
             ++depth)
            nested = nested->m_ParentCanvas;
        // The first renderer of a nested canvas fixes its position; later ones find the order
        // already set and add no second placeholder.
        if (nested == nullptr || nested->m_NestedOrder != -1.0f)
            continue;
        // Entries and owners grow together and share their indices. A null owner is what
        // AssignDepths takes as the sign of a possible placeholder.
        m_RenderList.entries.emplace_back();
        m_RenderList.owners.push_back(nullptr);
        FillNestedCanvasEntry(*nested, m_RenderList.entries.back());
        nested->m_NestedOrder = static_cast<float>(counter++);
    }
    // Masks still open at the end of the walk are closed innermost first, the reverse of how they
    // were opened.
    for (auto mask = masks.rbegin(); mask != masks.rend(); ++mask)
        (*mask)->RegisterWithCanvas(*this, CanvasRenderer::kUnmaskMode);
    // Must come before the depths are assigned: AssignDepths and WalkBatches give the n-th
    // placeholder to the n-th canvas of this sorted list.
    std::stable_sort(m_NestedCanvases.begin(), m_NestedCanvases.end(), &CompareNestedCanvases);
    AssignAbsoluteDepths();
    m_RenderList.orderDirty = false;
    m_RenderList.batchDirty = true;
}

// Numbering starts again from 0 at the topmost canvas that sorts with this one, because a change
// here shifts the depths of everything drawn after it.
void Canvas::AssignAbsoluteDepths() {
    Canvas* top = this;
    for (int32_t depth = 0; top->m_ParentCanvas != nullptr && !top->m_OverrideSorting &&
                            depth < Transform::kMaxHierarchyDepth;
         ++depth)
        top = top->m_ParentCanvas;
    int32_t counter = 0;
    top->AssignDepths(counter);
}

// Numbers the renderers in drawing order through one shared counter. With an own renderer, a
// placeholder for a canvas of two renderers and another own renderer, the depths are 0, then 1 and
// 2 inside the nested canvas, then 3.
void Canvas::AssignDepths(int32_t& counter) {
    size_t nextNested = 0;
    const std::vector<CanvasRenderSlot*>& owners = m_RenderList.owners;
    for (size_t position = 0; position < owners.size(); ++position) {
        CanvasRenderSlot* slot = owners[position];
        if (slot == nullptr) {
            // A placeholder takes its position: its canvas's renderers are numbered there.
            if (position < m_RenderList.entries.size() && m_RenderList.entries[position].instruction.isNestedCanvas &&
                nextNested < m_NestedCanvases.size())
                m_NestedCanvases[nextNested++]->AssignDepths(counter);
            continue;
        }
        slot->absoluteDepth = counter++;
    }
    // Canvases left without a placeholder are numbered after everything else.
    for (; nextNested < m_NestedCanvases.size(); ++nextNested)
        m_NestedCanvases[nextNested]->AssignDepths(counter);
}

// The order is fixed: rebuilding the list settles the entries, the sync lets changed renderers
// update them, and only then are batches made from them. The result tells whether there is a
// sub-mesh to walk, a nested canvas's placeholder included.
bool Canvas::UpdateBatches() {
    const float alpha = GetCanvasAlpha();
    RebuildRenderList();
    if (CanvasManager* manager = GetCanvasManager())
        manager->SyncDirtyRenderers(this);
    if (m_RenderList.batchDirty) {
        // With an alpha of 0 or less no entries are passed on, so an invisible canvas gets no
        // geometry of its own.
        const int32_t count = alpha > 0.0f ? static_cast<int32_t>(m_RenderList.entries.size()) : 0;
        GenerateCanvasBatches(m_RenderList.entries.data(), count, alpha, m_Batches);
        m_RenderList.batchDirty = false;
        SetBoundsDirtyUpwards();
    }
    size_t subMeshes = 0;
    for (const auto& [index, batch] : m_Batches)
        subMeshes += batch.subMeshMaterials.size();
    return subMeshes > 0;
}

void Canvas::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    m_RenderList.SetDirty();
    // Mode 0 lays out an active canvas at once. The layer index is refreshed for modes with any of
    // the bits 1, 4 or 8 set, so mode 2 does neither.
    if (IsActiveAndEnabled() && awakeMode == 0) {
        UpdateCanvasRectTransform(true);
        BroadcastDimensionsChange();
    }
    if ((awakeMode & 0xD) != 0)
        RefreshSortingLayerValue();
}

void Canvas::AddToManager() {
    // The canvas enters as a root first; the broadcast then makes active canvases that receive it
    // search for their parent, and UpdateParentCanvas moves them to a nested list if they find
    // one.
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddRootCanvas(*this);
    BroadcastHierarchyChanged();
    CacheWorldToCanvasMatrix();
    m_RenderList.SetDirty();
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->m_RenderList.SetDirty();
}

void Canvas::RemoveFromManager() {
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas == nullptr || m_OverrideSorting) {
        if (manager != nullptr)
            manager->RemoveRootCanvas(*this);
    } else {
        m_ParentCanvas->RemoveNested(*this);
        if (manager != nullptr)
            manager->ForgetDirtyRenderers(*this);
    }
    // Sent while the parent link and the nested list are still intact, so a nested canvas that
    // finds another parent can take itself out of this list. The link, batches and render list are
    // dropped afterwards.
    BroadcastHierarchyChanged();
    m_ParentCanvas = nullptr;
    ClearCanvasBatches(m_Batches);
    m_RenderList.Release();
}

// The walk shared by camera and overlay drawing. Sub-meshes come in batch order, and each one
// flagged as nested is replaced by the next canvas of the sorted list, which keeps a nested canvas
// between the right neighbours.
template <class DrawSubMesh, class DrawNested>
void Canvas::WalkBatches(DrawSubMesh&& drawSubMesh, DrawNested&& drawNested) {
    size_t nextNested = 0;
    for (const auto& [index, batch] : m_Batches)
        for (uint32_t subMesh = 0; subMesh < batch.subMeshMaterials.size(); ++subMesh) {
            if (subMesh < batch.subMeshIsNestedCanvas.size() && batch.subMeshIsNestedCanvas[subMesh] != 0) {
                if (nextNested < m_NestedCanvases.size())
                    drawNested(*m_NestedCanvases[nextNested++]);
                continue;
            }
            drawSubMesh(batch, subMesh);
        }
}

// The counter is shared by reference through the whole tree, so sub-meshes get rising numbers in
// drawing order: from 0, two own sub-meshes, a nested one and a last own one are submitted as 1,
// 2, 3 and 4.
void Canvas::RenderForCamera(Camera* camera, uint16_t& counter) {
    const bool hasGeometry = UpdateBatches();
    // Without sub-meshes there are no placeholders to walk either, so the nested canvases are
    // drawn straight from the list.
    if (!hasGeometry) {
        for (Canvas* nested : m_NestedCanvases)
            nested->RenderForCamera(camera, counter);
        return;
    }
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
    // The transform was reached through the game object, so the object is known to exist here.
    const int32_t layer = static_cast<int32_t>(GetGameObject()->GetLayer());
    WalkBatches([&](const CanvasMeshBatch& batch,
                    uint32_t subMesh) { SubmitBatch(batch, matrix, subMesh, layer, camera, ++counter); },
                [&](Canvas& nested) { nested.RenderForCamera(camera, counter); });
}

void Canvas::SubmitBatch(const CanvasMeshBatch& batch, const Matrix4x4f& matrix, uint32_t subMesh, int32_t layer,
                         Camera* camera, uint16_t counter) {
    Canvas* root = GetRootCanvas();
    // The root's box is passed for each sub-mesh of the tree, so the boxes do not tell them apart
    // and the counter carries their order.
    const AABB bounds = root->GetBounds();
    MeshIntermediateRendererWithDistanceSortingOrder* renderer = AddMeshIntermediateRendererWithSortingOrder(
        matrix, batch.batchMesh, counter, bounds, PPtr<Material>(batch.subMeshMaterials[subMesh]), layer, false,
        false, static_cast<int32_t>(subMesh), camera != nullptr ? &camera->GetIntermediateRenderers() : nullptr);
    if (renderer == nullptr)
        return;
    // The values are copied into the renderer's own block, so the renderer does not point into the
    // batch. The hash is updated last, once the block is complete.
    if (const PropertyBlock* block = batch.subMeshProperties[subMesh].get()) {
        PropertyBlock& own = renderer->GetEmbeddedProperties();
        for (const PropertyBlock::Property& entry : block->GetEntries()) {
            const float* value = block->GetValues().data() + entry.offset;
            // A texture's instance ID is stored as raw bits in a float slot; converting the
            // float's value instead of its bits would give a different ID.
            if (entry.textureDimension != 0)
                own.AddTexture(entry.name, entry.textureDimension, std::bit_cast<int32_t>(*value));
            else
                own.AddProperty(entry.name, value, entry.rows, entry.columns, entry.arraySize);
        }
        renderer->SetCustomProperties(&own);
        renderer->UpdateCustomPropertiesHash();
    }
    // The sorting comes from the first canvas up that sorts on its own, else the topmost.
    const Canvas* sorting = this;
    for (int32_t depth = 0; sorting->m_ParentCanvas != nullptr && !sorting->m_OverrideSorting &&
                            depth < Transform::kMaxHierarchyDepth;
         ++depth)
        sorting = sorting->m_ParentCanvas;
    const auto layerIndex = static_cast<uint16_t>(TagManager::GetSortingLayerIndexFromUniqueID(sorting->m_SortingLayerID));
    // The layer index fills the low 16 bits and the sorting order the high 16: layer 2 with order
    // 3 gives 0x00030002, with order -1 0xFFFF0002.
    renderer->SetSortingKey(uint32_t(layerIndex) | (uint32_t(static_cast<uint16_t>(sorting->m_SortingOrder)) << 16));
}

void Canvas::RenderOverlay() {
    const bool hasGeometry = UpdateBatches();
    if (!hasGeometry && m_NestedCanvases.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(GetActiveColorSpace() == 1);
    if (!hasGeometry) {
        for (Canvas* nested : m_NestedCanvases)
            nested->RenderOverlay();
    } else {
        WalkBatches(
            [&](const CanvasMeshBatch& batch, uint32_t subMesh) {
                // The matrices are set for each sub-mesh, because a nested canvas drawn in between
                // leaves its own on the device.
                Matrix4x4f identity;
                identity.SetIdentity();
                device.SetProjectionMatrix(GetOverlayViewProjection());
                device.SetViewMatrix(identity);
                device.SetWorldMatrix(identity);
                DrawOverlayBatch(batch, subMesh);
            },
            [](Canvas& nested) { nested.RenderOverlay(); });
    }
    device.SetSRGBWrite(false);
}

// Maps window pixels to the view, (0, 0) at one corner and (width, height) at the opposite one.
// The canvas's world matrix is folded in, which is why RenderOverlay sets view and world to
// identity.
Matrix4x4f Canvas::GetOverlayViewProjection() {
    const Rectf& window = GetModuleInterface<RenderLoopServices>().GetWindowRect();
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, window.width, 0.0f, window.height, -1000.0f, 1000.0f);
    Transform* transform = GetTransform();
    if (transform != nullptr)
        projection.MultiplyBy(transform->GetLocalToWorldMatrix());
    return projection;
}

// Draws one sub-mesh with each overlay pass of its material. A missing material, shader or mesh
// means nothing is drawn, and these tests come before the material is touched.
void Canvas::DrawOverlayBatch(const CanvasMeshBatch& batch, uint32_t subMesh) {
    Material* material = PPtr<Material>::Resolve(batch.subMeshMaterials[subMesh]);
    const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const ShaderLang::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || batch.batchMesh == nullptr)
        return;
    const int32_t subShader = shader->GetActiveSubShaderIndex();
    const ShaderLang::SubShader& passes = form->GetSubShader(subShader);
    // Fixed-function passes bind the material's own textures only: the run's texture goes into the
    // material for the draw and the material's own comes back after.
    int32_t mainTex = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTex, "_MainTex");
    Texture* texture = PPtr<Texture>::Resolve(batch.subMeshTextures[subMesh]);
    Texture* own = texture != nullptr ? material->GetTexture(mainTex) : nullptr;
    if (texture != nullptr)
        material->SetTexture(mainTex, texture);
    for (int32_t pass = 0; pass < material->GetPassCount(); ++pass) {
        // A pass index beyond the sub-shader's list has no tags to look at and goes on to SetPass,
        // whose null result skips the draw.
        if (static_cast<size_t>(pass) < passes.passes.size() &&
            !DrawsInOverlay(*passes.passes[static_cast<size_t>(pass)]))
            continue;
        const VertexChannelBindings* channels = material->SetPass(pass, subShader);
        if (channels == nullptr)
            continue;
        // Applied after SetPass, so the sub-mesh's own values are the last ones set before the
        // draw.
        if (const PropertyBlock* block = batch.subMeshProperties[subMesh].get())
            SetMaterialPropertiesOnDevice(*block);
        DrawMeshSubset(*channels, *batch.batchMesh, subMesh);
    }
    // Materials are shared between sub-meshes, so the swap must be undone. The loop leaves passes
    // with continue, not return, so this line is reached after each swap; a previous null texture
    // is put back too.
    if (texture != nullptr)
        material->SetTexture(mainTex, own);
}

// One template serves reading, writing and the type tree, so the order, names and types here are
// the stored format. The scale factor and reference pixels per unit are not stored.
template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kCameraMetaFlags);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    // The flags above are stored back to back; aligning here lets the layer ID start on a
    // boundary, and reader and writer must both do it.
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kSortingMetaFlags);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kSortingMetaFlags);
}

void Canvas::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Canvas::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// The camera is the only object reference among the stored fields, so it is the only one remapped
// here.
void Canvas::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Camera, "m_Camera", kCameraMetaFlags);
}

void Canvas::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Canvas", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The manager lives from class registration to CleanupClass. Code in this file that asks for it
// tests for null.
void Canvas::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleCanvasTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnCanvasHierarchyChanged, &HandleHierarchyChanged);
    CreateCanvasManager();
}

void Canvas::CleanupClass() {
    DestroyCanvasManager();
}

ORVEX_IMPLEMENT_CLASS(Canvas, Canvas::kClassID, Behaviour::kClassID, &Canvas::InitializeClass, nullptr,
                      &Canvas::CleanupClass)

} // namespace Orvex::UI
