#include "Runtime/ObjectModel/Serialize/PreloadData.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

void PreloadData::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void PreloadData::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void PreloadData::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void PreloadData::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "PreloadData", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(PreloadData, PreloadData::kClassID, NamedObject::kClassID)

} // namespace Orvex
