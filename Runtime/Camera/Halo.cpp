/*
 * Keeps a halo component's entry in the halo manager up to date and serialises its colour and
 * size. AddToManager obtains a handle, UpdateEntry copies the current state under it, and
 * RemoveFromManager gives it up; loading and transform changes go through UpdateEntry too.
 */
#include "Runtime/Camera/Halo.h"

#include "Runtime/Camera/HaloManager.h"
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

constexpr uint32_t kHaloMetaFlags = 2048;
// Bit 1 of the load mode: loaded on the loading thread, placed later.
constexpr int32_t kLoadedThreadedBit = 2;

} // namespace

Halo::Halo(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

void Halo::InitializeClass() {
    // The handler is registered under this class's ID, which is what the cast to Halo relies on.
    RegisterMessageHandler(
        kClassID, kOnTransformChanged, [](Object* r, int32_t, const MessagePayload&) { static_cast<Halo*>(r)->UpdateEntry(); },
        kMessageParameterInt);
}

void Halo::Reset() {
    Behaviour::Reset();
    m_Color = ColorRGBA32(0xFF808080u);
    m_Size = 5.0f;
}

void Halo::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // A load mode of 3 has the threaded bit set and skips the update; a mode of 1 runs it.
    if ((awakeMode & kLoadedThreadedBit) == 0)
        UpdateEntry();
}

void Halo::AddToManager() {
    // The handle has to be stored first, since UpdateEntry does nothing while it is 0.
    m_HaloHandle = GetHaloManager().AddHalo();
    UpdateEntry();
}

void Halo::RemoveFromManager() {
    GetHaloManager().RemoveHalo(m_HaloHandle);
    // Zero means no entry: AddHalo hands out handles from 1, so later updates stop early.
    m_HaloHandle = 0;
}

void Halo::UpdateEntry() {
    const GameObject* gameObject = GetGameObject();
    if (m_HaloHandle == 0 || gameObject == nullptr)
        return;
    // The layer becomes a single bit to test against a camera's culling mask: layer 8 gives 256.
    GetHaloManager().UpdateHalo(m_HaloHandle, gameObject->GetTransformComponent()->GetPosition(), m_Color, m_Size,
                                1u << gameObject->GetLayer());
}

template <class TransferFunction>
void Halo::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", kHaloMetaFlags);
    transfer.Transfer(m_Size, "m_Size", kHaloMetaFlags);
}

void Halo::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Halo::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// The colour and the size hold no object references, so only the base class has anything to remap.
void Halo::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
}

void Halo::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Halo", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Halo, Halo::kClassID, Behaviour::kClassID, &Halo::InitializeClass)

} // namespace Orvex
