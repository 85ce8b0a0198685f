/*
 * Drives one gate of the scene's occlusion data from a component's state. Once the gate's index is
 * set, OnLoaded pushes the current state to the renderer scene and Deactivate opens the gate;
 * while the index is -1 neither touches the scene.
 */
#include "Runtime/Renderers/OcclusionPortal.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Vector3Transfer.h"

namespace Orvex {

// Closed needs all three: a game object, that object active, and m_Open false.
bool OcclusionPortal::IsOpen() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject == nullptr || !gameObject->IsActive() || m_Open;
}

void OcclusionPortal::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    if (m_PortalIndex != -1)
        GetRendererScene().SetPortalOpen(m_PortalIndex, IsOpen());
}

void OcclusionPortal::Deactivate(int32_t deactivateMode) {
    // Passes true outright, since IsOpen would still answer false for a closed portal whose game
    // object counts as active at this moment.
    if (m_PortalIndex != -1)
        GetRendererScene().SetPortalOpen(m_PortalIndex, true);
    Component::Deactivate(deactivateMode);
}

// The open state comes first, and the form has no version.
template <class TransferFunction>
void OcclusionPortal::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Open, "m_Open");
    // The bool is padded out here so that the vectors after it start aligned.
    transfer.Align();
    TransferVector3f(transfer, m_Center, "m_Center");
    TransferVector3f(transfer, m_Size, "m_Size");
}

void OcclusionPortal::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void OcclusionPortal::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void OcclusionPortal::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void OcclusionPortal::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "OcclusionPortal", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(OcclusionPortal, OcclusionPortal::kClassID, Component::kClassID)

} // namespace Orvex
