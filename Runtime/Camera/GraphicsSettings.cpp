/*
 * Serialises the graphics settings and registers their class. The four transfer overrides all go
 * through one template, so writing, reading, reference remapping and the type tree see the same
 * fields in the same order.
 */
#include "Runtime/Camera/GraphicsSettings.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

// The base class's fields come first. A field added here reaches all four transfers at once, and
// stored data depends on this order.
template <class TransferFunction>
void GraphicsSettings::TransferFields(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

void GraphicsSettings::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void GraphicsSettings::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
}

void GraphicsSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferFields(transfer);
}

// Only the type tree wraps the fields in a named root with a version.
void GraphicsSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "GraphicsSettings", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    TransferFields(transfer);
    transfer.EndField();
}

// The render manager lives as long as the class: made at class start-up, gone at clean-up.
ORVEX_IMPLEMENT_CLASS(GraphicsSettings, GraphicsSettings::kClassID, GlobalGameManager::kClassID,
                      &CreateRenderManager, nullptr, &DestroyRenderManager)

} // namespace Orvex
