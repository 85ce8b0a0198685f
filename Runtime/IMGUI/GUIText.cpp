#include "Runtime/IMGUI/GUIText.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Material.h"

#include <type_traits>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(GUIText, GUIText::kClassID, GUIElement::kClassID)

namespace {

// How the stored form marks the text, the anchor and the alignment.
constexpr uint32_t kTextFieldMetaFlags = 2048;
// A vector is described as one line of values.
constexpr uint32_t kPixelOffsetMetaFlags = 0x200000;

template <class TransferFunction>
void TransferFont(TransferFunction& transfer, PPtr<Object>& font) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField("m_Font", "PPtr<Font>", &font, kMetaNone);
        transfer.TransferPPtr();
        transfer.EndField();
    } else {
        transfer.Transfer(font, "m_Font");
    }
}

} // namespace

template <class TransferFunction>
void GUIText::PixelOffset::Transfer(TransferFunction& transfer) {
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.GetActiveNode().m_MetaFlag |= kPixelOffsetMetaFlags;
}

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Text, "m_Text", kTextFieldMetaFlags);
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kTextFieldMetaFlags);
    transfer.Transfer(m_Alignment, "m_Alignment", kTextFieldMetaFlags);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    TransferFont(transfer, m_Font);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

void GUIText::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void GUIText::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void GUIText::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
}

void GUIText::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "GUIText", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    Transfer(transfer);
    transfer.EndField();
}

} // namespace Orvex
