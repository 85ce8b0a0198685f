#include "Runtime/Input/InputManager.h"

#include "Runtime/Input/KeyNames.h"
#include "Runtime/Serialize/BinaryTransferReader.h"
#include "Runtime/Serialize/BinaryTransferWriter.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

namespace Orvex {

namespace {

constexpr uint32_t kAxisMetaFlags = 2048;

// A key code is stored as its name; a name the table does not know reads as no key.
template <class TransferFunction>
void TransferKeyName(TransferFunction& transfer, int32_t& keyCode, const char* name, uint32_t metaFlags) {
    EngineString keyName;
    if (transfer.IsWriting())
        keyName = KeyToString(keyCode);
    transfer.Transfer(keyName, name, metaFlags);
    if (transfer.IsReading())
        keyCode = StringToKey(std::string_view(keyName.data(), keyName.size()));
}

} // namespace

// The buttons are stored negative before positive, unlike their order in memory.
template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKeyName(transfer, negativeButton, "negativeButton", kAxisMetaFlags);
    TransferKeyName(transfer, positiveButton, "positiveButton", kAxisMetaFlags);
    TransferKeyName(transfer, altNegativeButton, "altNegativeButton", kAxisMetaFlags);
    TransferKeyName(transfer, altPositiveButton, "altPositiveButton", kAxisMetaFlags);
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kAxisMetaFlags);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kAxisMetaFlags);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_Axes, "m_Axes", kAxisMetaFlags);
}

void InputManager::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void InputManager::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void InputManager::TransferRemap(RemapPPtrTransfer& transfer) {
    GlobalGameManager::Transfer(transfer);
}

void InputManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "InputManager", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

template void InputAxis::Transfer(BinaryTransferWriter&);
template void InputAxis::Transfer(BinaryTransferReader&);
template void InputAxis::Transfer(TypeTreeTransfer&);
template void InputManager::Transfer(BinaryTransferWriter&);
template void InputManager::Transfer(BinaryTransferReader&);
template void InputManager::Transfer(TypeTreeTransfer&);

ORVEX_IMPLEMENT_CLASS(InputManager, InputManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
