// Runtime/UI/CanvasGroup.h
#pragma once
// Fades and switches off interaction for a whole subtree of UI elements: its alpha multiplies into
// every canvas and canvas renderer below it, and the subtree hears "OnCanvasGroupChanged" whenever
// the group's effect may have changed.
#include "Runtime/ObjectModel/Behaviour.h"

namespace Orvex {
class Transform;
}

namespace Orvex::UI {

class CanvasGroup : public Behaviour {
public:
    static constexpr int32_t kClassID = 225;

    CanvasGroup(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override { NotifyCanvasGroupChanged(); }
    void RemoveFromManager() override { NotifyCanvasGroupChanged(); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Tells the transform and all below it, while the game object is active.
    void NotifyCanvasGroupChanged();

    static void InitializeClass();

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// The enabled groups' alphas from start up to stop (excluded), times value; a group that ignores
// its parents ends the walk and value is not applied.
float GetCanvasGroupAlpha(const Transform* start, const Transform* stop, float value);

ORVEX_DECLARE_CLASS(CanvasGroup)

} // namespace Orvex::UI
