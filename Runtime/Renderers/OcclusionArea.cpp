/*
 * Gives an occlusion box its defaults and moves it through its stored form. Writing, reading,
 * remapping and type tree building share one Transfer template, so the field order is stated once.
 */
#include "Runtime/Renderers/OcclusionArea.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Renderers/Vector3Transfer.h"

namespace Orvex {

namespace {

constexpr int32_t kOcclusionAreaVersion = 2;

} // namespace

void OcclusionArea::Reset() {
    Component::Reset();
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    m_Center = Vector3f::zero;
    // Differs from the member's initial value, which is false: a box that was only constructed is
    // no view volume until Reset or a read sets it.
    m_IsViewVolume = true;
}

template <class TransferFunction>
void OcclusionArea::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.SetVersion(kOcclusionAreaVersion);
    TransferVector3f(transfer, m_Size, "m_Size");
    TransferVector3f(transfer, m_Center, "m_Center");
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    // Pads after the single bool, so that whatever follows the component's data starts on an
    // alignment boundary.
    transfer.Align();
}

void OcclusionArea::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void OcclusionArea::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void OcclusionArea::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void OcclusionArea::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "OcclusionArea", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(OcclusionArea, OcclusionArea::kClassID, Component::kClassID)

} // namespace Orvex
