/*
 * Five layout parameters are turned into a cached rectangle and a local position, and the two are
 * kept in step in both directions. Setters and loading run UpdateRectAndNotify, which lays out
 * this transform, then its children, then messages the scripts. In the other direction, a move
 * made from outside arrives at OnTransformChanged, which rewrites the anchored position. The
 * layout's own moves carry an extra flag, so they do not feed back. The cached rectangle is
 * measured from the pivot, so a pure move leaves the children alone.
 */
#include "Runtime/UI/RectTransform.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/UI/CanvasScriptEvents.h"

#include <algorithm>
#include <cmath>

namespace Orvex::UI {

namespace {

bool ApproximatelyEqual(float a, float b) {
    // The tolerance is relative above a magnitude of 80 and a fixed 8e-5 below it: near 1000,
    // values closer than about 0.001 count as equal. A NaN equals nothing, itself included.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
}

void SendDimensionsChange(Transform& transform) {
    if (GameObject* gameObject = transform.GetGameObject())
        gameObject->SendMessage(kOnRectTransformDimensionsChange, MessagePayload());
}

void HandleRectTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    // The cast is unchecked and relies on InitializeClass registering this handler for kClassID.
    // GetInt likewise matches the kMessageParameterInt given there; the integer is the change
    // mask.
    static_cast<RectTransform*>(receiver)->OnTransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

} // namespace

RectTransform::RectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode) {
    // Declares the interest at construction, before a later mask comes in through the override.
    Transform::MessageInterestChanged(kInterestTransformChanged);
}

RectTransform* RectTransform::AsRectTransform(Transform* transform) {
    if (transform == nullptr || !Object::IsDerivedFrom(transform->GetClassID(), kClassID))
        return nullptr;
    return static_cast<RectTransform*>(transform);
}

// The layout hears its own moves whatever the game object's scripts want.
void RectTransform::MessageInterestChanged(uint32_t mask) {
    Transform::MessageInterestChanged(mask | kInterestTransformChanged);
}

void RectTransform::OnLoaded(int32_t awakeMode) {
    Transform::OnLoaded(awakeMode);
    // The rectangle is not among the transferred fields, so it has to be worked out from the
    // loaded parameters here, after the base has loaded.
    UpdateRectAndNotify();
    InvokeReapplyDrivenProperties();
}

void RectTransform::Deactivate(int32_t operation) {
    Transform::Deactivate(operation);
    constexpr int32_t kDestroyingComponent = 2;
    if (operation == kDestroyingComponent)
        BroadcastMessageToHierarchy(kOnRectTransformRemoved, MessagePayload());
    InvokeReapplyDrivenProperties();
}

void RectTransform::InvokeReapplyDrivenProperties() {
    GetModuleInterface<CanvasScriptEvents>().SendReapplyDrivenProperties(*this);
}

void RectTransform::Reset() {
    // The fields are assigned directly, not through the setters, so these assignments neither
    // recompute m_Rect nor send a message.
    Transform::Reset();
    m_AnchorMin = {0.5f, 0.5f};
    m_AnchorMax = {0.5f, 0.5f};
    m_AnchoredPosition = {0.0f, 0.0f};
    m_SizeDelta = {100.0f, 100.0f};
    m_Pivot = {0.5f, 0.5f};
}

void RectTransform::ResetAfterAdd() {
    Transform::ResetAfterAdd();
    GameObject* gameObject = GetGameObject();
    const auto* renderer = gameObject != nullptr ? static_cast<const SpriteRenderer*>(
                                                       gameObject->QueryComponentDerivedFrom(SpriteRenderer::kClassID))
                                                 : nullptr;
    if (renderer == nullptr)
        return;
    const Sprite* sprite = PPtr<Sprite>::Resolve(renderer->GetSpriteReference().GetInstanceID());
    if (sprite == nullptr) {
        SetSizeDelta({1.0f, 1.0f});
        return;
    }
    const Rectf& pixels = sprite->GetRect();
    // Pixels become units: a sprite 200 pixels wide at 100 pixels to the unit is 2 wide.
    const Vector2f size{pixels.width / sprite->GetPixelsToUnits(), pixels.height / sprite->GetPixelsToUnits()};
    SetSizeDelta(size);
    // An empty side would divide by zero below, so the pivot keeps its value.
    if (size.x == 0.0f || size.y == 0.0f)
        return;
    const AABB bounds = sprite->GetBounds();
    // The pivot is the sprite's origin as a fraction of the size from the lower edge. With centre
    // 0.5, extent 1 and width 2, the lower edge is at -0.5 and the pivot is 0.25.
    SetPivot({-(bounds.m_Center.x - bounds.m_Extent.x) / size.x, -(bounds.m_Center.y - bounds.m_Extent.y) / size.y});
}

Rectf RectTransform::GetRect() {
    // An all-zero rectangle doubles as the mark for "not computed yet". The recomputation can also
    // correct the local position, but sends no dimensions message.
    if (m_Rect == Rectf{})
        UpdateCachedRect();
    return m_Rect;
}

void RectTransform::SetParameter(Vector2f& field, const Vector2f& value) {
    if (ApproximatelyEqual(field.x, value.x) && ApproximatelyEqual(field.y, value.y))
        return;
    field = value;
    UpdateRectAndNotify();
}

Rectf RectTransform::CalculateParentSpaceRect() {
    RectTransform* parent = AsRectTransform(GetParent());
    // GetRect may compute the parent first, and so on up the chain. Under a parent that is no rect
    // transform the rectangle is empty, so both anchors fall on its origin and have no effect.
    const Rectf p = parent != nullptr ? parent->GetRect() : Rectf{};
    const float minX = p.x + p.width * m_AnchorMin.x, minY = p.y + p.height * m_AnchorMin.y;
    const float maxX = p.x + p.width * m_AnchorMax.x, maxY = p.y + p.height * m_AnchorMax.y;
    // With a parent from -100 to 100, anchors 0 and 1, size delta -20, pivot 0.5 and anchored
    // position 0, the left edge is -100 + 10 = -90 and the width -20 + 200 = 180.
    return {minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
            minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y, m_SizeDelta.x + (maxX - minX),
            m_SizeDelta.y + (maxY - minY)};
}

Vector3f RectTransform::CalculateLocalPosition(const Rectf& r) const {
    // The layout decides only x and y; the depth set on the transform is carried over.
    return {r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z};
}

uint32_t RectTransform::UpdateCachedRect() {
    const Rectf r = CalculateParentSpaceRect();
    const Vector3f position = CalculateLocalPosition(r);
    uint32_t changes = 0;
    if (!(position == GetLocalPosition())) {
        SetLocalPositionDeferred(position);
        // 0x40 tells this rect transform's own handler that the move is the layout's.
        SendTransformChanged(kChangedPosition | kChangedLoaded);
        changes |= kLocalPositionChanged;
    }
    // Taking off the pivot's position leaves -width * pivot as x, for example -50 for width 100
    // and pivot 0.5. The result no longer depends on where the element sits in its parent.
    const Rectf rect{r.x - position.x, r.y - position.y, r.width, r.height};
    if (!(rect == m_Rect)) {
        m_Rect = rect;
        changes |= kRectChanged;
    }
    return changes;
}

void RectTransform::UpdateRectAndNotify() {
    // Children are laid out from this rectangle alone, so when only the position changed they need
    // no update.
    if ((UpdateCachedRect() & kRectChanged) == 0)
        return;
    UpdateChildrenRects(*this);
    SendDimensionsChange(*this);
}

void UpdateChildrenRects(Transform& transform) {
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i) {
        RectTransform* child = RectTransform::AsRectTransform(transform.GetChild(i));
        // An unchanged child ends the descent, since its own children would get the same input. So
        // does a plain transform: rect transforms below it are laid out from an empty rectangle,
        // whatever happens above.
        if (child == nullptr || (child->UpdateCachedRect() & RectTransform::kRectChanged) == 0)
            continue;
        UpdateChildrenRects(*child);
        SendDimensionsChange(*child);
    }
}

void RectTransform::OnTransformChanged(uint32_t mask) {
    // A new parent means a new rectangle to lay out in. The parameters are kept and the position
    // follows from them, even if the mask also reports a move.
    if ((mask & kChangedParent) != 0) {
        UpdateRectAndNotify();
        return;
    }
    // Goes on only when the position bit is set and the other two are clear. Without the
    // kChangedLoaded test, each move made by UpdateCachedRect would come back here as an outside
    // one.
    if ((mask & (kChangedPosition | kChangedLoaded | kChangedSiblingOrder)) != kChangedPosition)
        return;
    // Somebody moved the transform: the anchored position follows so the anchors reproduce it.
    const Rectf r = CalculateParentSpaceRect();
    const Vector3f& local = GetLocalPosition();
    // Adds the gap between the actual position and the one the layout gives. If the layout puts
    // the pivot at 10 with an anchored position of 10 and a script moves it to 25, the result is
    // 25 + 10 - 10 = 25.
    SetAnchoredPosition({local.x + m_AnchoredPosition.x - (r.x + r.width * m_Pivot.x),
                         local.y + m_AnchoredPosition.y - (r.y + r.height * m_Pivot.y)});
}

void RectTransform::GetRectAndPosition(Vector3f& worldPosition, Rectf& rect) {
    worldPosition = GetPosition();
    rect = GetRect();
}

void RectTransform::SetRectAndPosition(const Vector3f& worldPosition, const Rectf& rect) {
    // The size must first be laid out under the current parent, or the differences below would be
    // taken from a stale rectangle. If a stretched width came out as 300 and 200 is wanted, the
    // size delta drops by 100.
    UpdateCachedRect();
    m_SizeDelta.x += rect.width - m_Rect.width;
    m_SizeDelta.y += rect.height - m_Rect.height;
    // Resizing can shift the position, so the layout is applied again before the remaining world
    // distance is measured.
    UpdateCachedRect();
    const Vector3f d = worldPosition - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f toLocal = (parent != nullptr ? parent : this)->GetWorldToLocalMatrix();
    // The distance is a direction, not a point, so only the matrix's upper 3x3 part is applied and
    // its translation is left out.
    m_AnchoredPosition.x += toLocal.Get(0, 0) * d.x + toLocal.Get(0, 1) * d.y + toLocal.Get(0, 2) * d.z;
    m_AnchoredPosition.y += toLocal.Get(1, 0) * d.x + toLocal.Get(1, 1) * d.y + toLocal.Get(1, 2) * d.z;
    UpdateRectAndNotify();
}

template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer) {
    Transform::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

// The template's body is visible only in this source file, so the instantiations other code links
// against have to be named here.
template void RectTransform::Transfer(BinaryTransferWriter&);
template void RectTransform::Transfer(BinaryTransferReader&);
template void RectTransform::Transfer(TypeTreeTransfer&);

void RectTransform::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void RectTransform::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void RectTransform::TransferRemap(RemapPPtrTransfer& transfer) {
    // The fields added by this class are plain vectors without object references, so only the base
    // has anything to remap.
    Transform::TransferRemap(transfer);
}

void RectTransform::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "RectTransform", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void RectTransform::InitializeClass() {
    // The second name has to stay equal to the string Transfer uses for that field.
    RegisterFieldRename("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleRectTransformChanged, kMessageParameterInt);
}

ORVEX_IMPLEMENT_CLASS(RectTransform, RectTransform::kClassID, Transform::kClassID, &RectTransform::InitializeClass)

} // namespace Orvex::UI
