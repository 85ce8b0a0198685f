// Runtime/ObjectModel/TextAsset.cpp
#include "Runtime/ObjectModel/TextAsset.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

// The size is passed along because a string_view need not end with a zero byte.
bool TextAsset::SetScript(std::string_view text) {
    m_Script.assign(text.data(), text.size());
    return true;
}

// SetScript is virtual, so an override in a derived class also receives text that is set here.
bool TextAsset::SetText(std::string_view text) {
    return SetScript(text);
}

// The result is a reference, so the empty string is static and outlives the call.
const EngineString& TextAsset::GetScriptClassName() const {
    static const EngineString kNoClassName;
    return kNoClassName;
}

void TextAsset::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void TextAsset::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
}

// Nothing here refers to another object.
void TextAsset::TransferRemap(RemapPPtrTransfer& /*transfer*/) {}

void TextAsset::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The fields become children of this root node, so they must lie between BeginField and
    // EndField.
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(TextAsset, TextAsset::kClassID, NamedObject::kClassID)

} // namespace Orvex
