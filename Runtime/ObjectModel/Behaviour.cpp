/*
 * Keeps a behaviour's place in its manager in step with its enabled flag and its game object's
 * active state, and ties the class to serialization and class start-up. Loading and SetEnabled
 * pass the current active state to UpdateManagerState, which calls a subclass hook only on a
 * change, while Deactivate removes directly. The four transfer overrides run one template, so they
 * visit the same fields in the same order.
 */
#include "Runtime/ObjectModel/Behaviour.h"

#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

bool Behaviour::IsGameObjectActive() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void Behaviour::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    // Loading can change the enabled flag, so a behaviour already in its manager leaves here if
    // the flag is now 0.
    UpdateManagerState(IsGameObjectActive());
}

void Behaviour::Deactivate(int32_t) {
    if (m_AddedToManager == 0)
        return;
    // Cleared before the hook, so a nested Deactivate returns early. The enabled flag is kept, so
    // a later UpdateManagerState(true) can join again.
    m_AddedToManager = 0;
    RemoveFromManager();
}

void Behaviour::SetEnabled(bool enabled) {
    // Compares the meaning, not the byte: with a stored 2, SetEnabled(true) returns here and the 2
    // stays.
    if (GetEnabled() == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateManagerState(IsGameObjectActive());
}

void Behaviour::UpdateManagerState(bool active) {
    const bool wanted = active && GetEnabled();
    if (wanted == IsActiveAndEnabled())
        return;
    m_AddedToManager = wanted ? 1 : 0;
    if (wanted)
        AddToManager();
    else
        RemoveFromManager();
}

void Behaviour::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Behaviour::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Behaviour::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void Behaviour::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Behaviour", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

namespace {

// The cast is unchecked, so the component passed in must derive from Behaviour.
bool IsBehaviourEnabled(const Component& behaviour) {
    return static_cast<const Behaviour&>(behaviour).GetEnabled();
}

// The scene queries (the main camera among them) skip disabled behaviours while the class lives.
void StartBehaviourClass() {
    CreateBehaviourManagers();
    SetBehaviourEnabledQuery(&IsBehaviourEnabled);
}

void CleanupBehaviourClass() {
    SetBehaviourEnabledQuery(nullptr);
    DestroyBehaviourManagers();
}

} // namespace

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Behaviour, Behaviour::kClassID, Component::kClassID, &StartBehaviourClass,
                               nullptr, &CleanupBehaviourClass)

} // namespace Orvex
