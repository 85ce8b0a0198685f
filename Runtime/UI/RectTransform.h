// Runtime/UI/RectTransform.h
#pragma once
// The transform of a UI element: its local position follows from a rectangle laid out inside the
// parent's by two anchors, an anchored position, a size delta and a pivot. The rectangle is cached;
// changes recompute it and the children's, and tell the scripts "OnRectTransformDimensionsChange".
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex::UI {

class RectTransform : public Transform {
public:
    static constexpr int32_t kClassID = 224;

    // Bits answered by UpdateCachedRect.
    enum RectChange : uint32_t { kLocalPositionChanged = 1, kRectChanged = 2 };

    RectTransform(MemLabelId label, ObjectCreationMode mode);

    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    // Added to a sprite's game object, it takes the sprite's size in units and its pivot.
    void ResetAfterAdd() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void MessageInterestChanged(uint32_t mask) override;
    // Destroying the component alone (operation 2) tells the subtree "OnRectTransformRemoved"; every
    // deactivation asks the drivers to re-apply what they control.
    void Deactivate(int32_t operation) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The transform itself when it is a rect transform, else null.
    static RectTransform* AsRectTransform(Transform* transform);

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // In the rect transform's own space, measured from the pivot; recomputed while it reads all 0.
    Rectf GetRect();

    // A value approximately equal to the current one changes nothing and sends nothing.
    void SetAnchorMin(const Vector2f& value) { SetParameter(m_AnchorMin, value); }
    void SetAnchorMax(const Vector2f& value) { SetParameter(m_AnchorMax, value); }
    void SetAnchoredPosition(const Vector2f& value) { SetParameter(m_AnchoredPosition, value); }
    void SetSizeDelta(const Vector2f& value) { SetParameter(m_SizeDelta, value); }
    void SetPivot(const Vector2f& value) { SetParameter(m_Pivot, value); }

    uint32_t UpdateCachedRect();
    void UpdateRectAndNotify();
    // Re-parenting that keeps the world placement takes both before the change and restores them after:
    // the same size and world position under the new parent.
    void GetRectAndPosition(Vector3f& worldPosition, Rectf& rect);
    void SetRectAndPosition(const Vector3f& worldPosition, const Rectf& rect);
    void BeforeReparenting(ReparentState& state) override { GetRectAndPosition(state.worldPosition, state.rect); }
    void AfterReparenting(const ReparentState& state) override { SetRectAndPosition(state.worldPosition, state.rect); }
    void OnTransformChanged(uint32_t mask);
    // The scripts' drivers re-apply the properties they control.
    void InvokeReapplyDrivenProperties();

    static void InitializeClass();

private:
    void SetParameter(Vector2f& field, const Vector2f& value);
    // The rectangle in the parent's space, from the parent's rectangle and the five parameters.
    Rectf CalculateParentSpaceRect();
    Vector3f CalculateLocalPosition(const Rectf& parentSpace) const;

    Rectf m_Rect;
    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_AnchoredPosition{0.0f, 0.0f};
    Vector2f m_SizeDelta{100.0f, 100.0f};
    Vector2f m_Pivot{0.5f, 0.5f};
};

// Deepest first: each rect-transform child whose rectangle changed hears after its own children.
void UpdateChildrenRects(Transform& transform);

ORVEX_DECLARE_CLASS(RectTransform)

} // namespace Orvex::UI
