/*
 * Multiplies group alphas up a transform chain and tells the subtree when that product may have
 * changed. Loading, the setters for alpha and parent-ignoring, and a change of transform parent
 * all end in the same broadcast, which carries no value: a listener has to ask for the alpha
 * again. The serialisation entry points for reading, writing and the type tree share one field
 * list.
 */
#include "Runtime/UI/CanvasGroup.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex::UI {

namespace {

constexpr uint32_t kAlphaMetaFlags = 2048;

// A new parent can bring other groups above this one, so the product changes though no field here
// did.
void HandleParentChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<CanvasGroup*>(receiver)->NotifyCanvasGroupChanged();
}

} // namespace

void CanvasGroup::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // Skipped only when both bits of 0x5 are set: modes 0x1 and 0x4 still notify, 0x5 and 0x7 do
    // not.
    if ((awakeMode & 0x5) != 0x5)
        NotifyCanvasGroupChanged();
}

void CanvasGroup::CheckConsistency() {
    Behaviour::CheckConsistency();
    // Limits alpha to 0..1: -0.5 gives 0 and 1.5 gives 1. A NaN fails both comparisons and ends as
    // 1.
    m_Alpha = m_Alpha < 0.0f ? 0.0f : std::min(1.0f, m_Alpha);
}

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = alpha;
    // The clamp works on the stored member and must come before the broadcast, or listeners could
    // read an alpha outside 0..1.
    CheckConsistency();
    NotifyCanvasGroupChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    m_IgnoreParentGroups = value;
    NotifyCanvasGroupChanged();
}

void CanvasGroup::NotifyCanvasGroupChanged() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    if (auto* transform = static_cast<Transform*>(gameObject->QueryComponentDerivedFrom(Transform::kClassID)))
        transform->BroadcastMessageToHierarchy(kOnCanvasGroupChanged, MessagePayload());
}

float GetCanvasGroupAlpha(const Transform* start, const Transform* stop, float value) {
    float alpha = 1.0f;
    int32_t depth = 0;
    for (const Transform* at = start; at != nullptr && at != stop && depth < Transform::kMaxHierarchyDepth;
         at = at->GetParent(), ++depth) {
        const GameObject* gameObject = at->GetGameObject();
        const auto* group = gameObject != nullptr
                                ? static_cast<const CanvasGroup*>(gameObject->QueryComponentExactType(CanvasGroup::kClassID))
                                : nullptr;
        // A disabled group is passed over whole, so its ignore flag does not end the walk either.
        if (group == nullptr || !group->GetEnabled())
            continue;
        alpha *= group->GetAlpha();
        // With alphas 0.5 then 0.8 and a value of 0.5 the result is 0.2; if the first group
        // ignores its parents, it is 0.5.
        if (group->GetIgnoreParentGroups())
            return alpha;
    }
    return value * alpha;
}

template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer) {
    // The order of these calls is the serialised layout, base fields first; Align closes the run
    // of three bools.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", kAlphaMetaFlags);
    transfer.Transfer(m_Interactable, "m_Interactable");
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts");
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups");
    transfer.Align();
}

void CanvasGroup::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void CanvasGroup::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void CanvasGroup::TransferRemap(RemapPPtrTransfer& transfer) {
    // Only the base is remapped, as the group's own fields hold no object references.
    Behaviour::TransferRemap(transfer);
}

void CanvasGroup::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "CanvasGroup", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void CanvasGroup::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformParentChanged, &HandleParentChanged);
}

ORVEX_IMPLEMENT_CLASS(CanvasGroup, CanvasGroup::kClassID, Behaviour::kClassID, &CanvasGroup::InitializeClass)

} // namespace Orvex::UI
