/*
 * Keeps one entry in the flare manager in step with a component's fields and its game object's
 * transform. AddToManager obtains the handle and RemoveFromManager gives it back; in between,
 * loads, transform messages and SetFlare all lead to UpdateEntry, which sends the whole state
 * again. A handle of -1 means there is no entry, and UpdateEntry then does nothing. One Transfer
 * template serves saving, loading, remapping and the type tree.
 */
#include "Runtime/Camera/LensFlare.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {

namespace {

constexpr uint32_t kLensFlareMetaFlags = 2048;
// A load from a file places the entry when the component joins its manager.
constexpr int32_t kLensFlareLoadedFromFile = 1;

void HandleLensFlareTransformChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<LensFlare*>(receiver)->UpdateEntry();
}

} // namespace

void LensFlare::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleLensFlareTransformChanged);
}

// In other modes the entry is refreshed at once, which has no effect while the handle is still -1.
void LensFlare::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    if ((awakeMode & kLensFlareLoadedFromFile) == 0)
        UpdateEntry();
}

void LensFlare::Reset() {
    Behaviour::Reset();
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    m_Brightness = 1.0f;
    m_FadeSpeed = 3.0f;
    m_IgnoreLayers.m_Bits = 6;
    m_Directional = false;
}

// A null flare is stored as instance ID 0. The setters in the header only store their value, so
// the manager sees it at the next UpdateEntry.
void LensFlare::SetFlare(Flare* flare) {
    m_Flare = PPtr<Flare>(flare != nullptr ? flare->GetInstanceID() : 0);
    UpdateEntry();
}

void LensFlare::AddToManager() {
    // The handle has to be stored first, because UpdateEntry returns early on -1.
    m_FlareHandle = GetFlareManager().AddFlare();
    UpdateEntry();
}

void LensFlare::RemoveFromManager() {
    GetFlareManager().RemoveFlare(m_FlareHandle);
    // Makes later transform messages and setter calls skip the released entry.
    m_FlareHandle = -1;
}

void LensFlare::UpdateEntry() {
    const GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (m_FlareHandle == -1 || transform == nullptr)
        return;
    // The one vector argument carries a world direction for a directional flare and a world
    // position otherwise; m_Directional is passed along to tell them apart.
    const Vector3f position =
        m_Directional ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : transform->GetPosition();
    GetFlareManager().UpdateFlare(m_FlareHandle, PPtr<Flare>::Resolve(m_Flare.GetInstanceID()), position,
                                  m_Directional, m_Brightness, m_Color, m_FadeSpeed, 1u << gameObject->GetLayer(),
                                  m_IgnoreLayers.m_Bits);
}

template <class TransferFunction>
void LensFlare::Transfer(TransferFunction& transfer) {
    // The order of these calls is the stored order, shared by reader and writer, so both change
    // together.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", kLensFlareMetaFlags);
    transfer.Transfer(m_Color, "m_Color", kLensFlareMetaFlags);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
    transfer.Transfer(m_Directional, "m_Directional");
    transfer.Align();
}

void LensFlare::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void LensFlare::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void LensFlare::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void LensFlare::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "LensFlare", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(LensFlare, LensFlare::kClassID, Behaviour::kClassID, &LensFlare::InitializeClass)

} // namespace Orvex
