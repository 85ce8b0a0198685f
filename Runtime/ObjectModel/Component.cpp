/*
 * Supplies the default behaviour of anything attached to a game object, nearly all of it through
 * the one reference m_GameObject. Names and messages are passed on to the game object; while it is
 * null, GetName falls back to the class name and the others do nothing. The transfer overrides
 * send that same reference through one shared template.
 */
#include "Runtime/ObjectModel/Component.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

namespace {

constexpr int32_t kMissingFromGameObjectLine = 1;

} // namespace

GameObject* Component::GetGameObject() const {
    return m_GameObject.Get();
}

void Component::OnLoaded(int32_t) {
    GetGameObject();
}

// The link runs both ways, and the component's end is taken as right: a game object that does not
// list this component gets it attached again.
void Component::CheckConsistency() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->FindComponentIndex(this) >= 0)
        return;
    const std::string message =
        Format("CheckConsistency: GameObject does not reference component %s. Fixing.",
               ClassIDToString(GetClassID()));
    ReportError(kMissingFromGameObjectLine, message.c_str(), gameObject->GetInstanceID());
    gameObject->AttachComponent(*this);
}

const char* Component::GetName() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : ClassIDToString(GetClassID());
}

void Component::SetName(const char* name) {
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
}

uint32_t Component::GetMessageInterest() {
    return 0;
}

void Component::MessageInterestChanged(uint32_t) {}
void Component::PrepareForDestruction() {}
void Component::Deactivate(int32_t) {}

void Component::SendMessage(const MessageRecord& message, const MessagePayload& payload) {
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessage(message, payload);
}

// A template cannot be virtual, so each of these overrides instantiates Transfer for one concrete
// type. The call binds to Component::Transfer, so a derived class with stored fields needs
// overrides of its own.
void Component::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Component::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Component::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void Component::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Component", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Component, Component::kClassID, EditorExtension::kClassID)

} // namespace Orvex
