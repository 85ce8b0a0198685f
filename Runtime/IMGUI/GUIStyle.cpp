// Runtime/IMGUI/GUIStyle.cpp
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <type_traits>

namespace Orvex {
namespace {

// A style names the class of each reference it holds, which an untyped instance ID cannot tell
// the passes, so references are transferred by hand.
template <class TransferFunction>
void TransferReference(TransferFunction& transfer, int32_t& instanceID, const char* name,
                       const char* typeName) {
    // The type tree needs a node that carries the reference's class in its type name; the binary
    // passes take neither name nor class.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, typeName, &instanceID, kMetaNone);
        transfer.TransferPPtr();
        transfer.EndField();
    } else if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        instanceID = transfer.TransferPPtr();
    } else if constexpr (std::is_same_v<TransferFunction, BinaryTransferWriter>) {
        transfer.TransferPPtr(instanceID);
    } else {
        // Of the instantiated passes only the remap gets here. Its answer is dropped unless it
        // reads references, so a pass that merely visits them cannot change the style.
        const int32_t answer = transfer.TransferPPtr(instanceID);
        if (transfer.IsReadingReferences())
            instanceID = answer;
    }
}

// A vector is described as one line of values; its components keep no flag of their own.
constexpr uint32_t kVectorNodeMetaFlags = 0x200000;

struct StateField {
    GUIStyleState GUIStyle::*member;
    const char* name;
};

// The order of the entries is the order of transfer and so part of the stored layout. References
// are read without a name, so moving an entry would put stored data into the wrong state.
constexpr StateField kStates[] = {
    {&GUIStyle::m_Normal, "m_Normal"},     {&GUIStyle::m_Hover, "m_Hover"},
    {&GUIStyle::m_Active, "m_Active"},     {&GUIStyle::m_Focused, "m_Focused"},
    {&GUIStyle::m_OnNormal, "m_OnNormal"}, {&GUIStyle::m_OnHover, "m_OnHover"},
    {&GUIStyle::m_OnActive, "m_OnActive"}, {&GUIStyle::m_OnFocused, "m_OnFocused"},
};

} // namespace

template <class TransferFunction>
void GUIStyleState::Transfer(TransferFunction& transfer) {
    // The reference comes before the colour in every pass; for the reader only its position
    // identifies it.
    TransferReference(transfer, m_Background, "m_Background", "PPtr<Texture2D>");
    transfer.Transfer(m_TextColor, "m_TextColor");
}

template <class TransferFunction>
void GUIStyle::ContentOffset::Transfer(TransferFunction& transfer) {
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    // Only the type tree has a node to mark, and or-ing the flag in keeps those the node already
    // has.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.GetActiveNode().m_MetaFlag |= kVectorNodeMetaFlags;
}

template <class TransferFunction>
void GUIStyle::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Name, "m_Name");
    // The name can have any length, so the stream is aligned before the states.
    transfer.Align();
    for (const StateField& state : kStates)
        transfer.Transfer(this->*state.member, state.name);
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_Margin, "m_Margin");
    transfer.Transfer(m_Padding, "m_Padding");
    transfer.Transfer(m_Overflow, "m_Overflow");
    TransferReference(transfer, m_Font, "m_Font", "PPtr<Font>");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_WordWrap, "m_WordWrap");
    transfer.Transfer(m_RichText, "m_RichText");
    // The two flags do not fill an integer, so the stream is aligned before the next one. A flag
    // added to this group belongs before this call and changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_TextClipping, "m_TextClipping");
    transfer.Transfer(m_ImagePosition, "m_ImagePosition");
    transfer.Transfer(m_ContentOffset, "m_ContentOffset");
    transfer.Transfer(m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(m_StretchHeight, "m_StretchHeight");
    // Aligns after the last flags, so that whatever is transferred next starts on a boundary.
    transfer.Align();
}

void RemapGUIStyleReferences(RemapPPtrTransfer& transfer, GUIStyle& style, uint32_t metaFlags) {
    // Push and pop hang on the same condition, which leaves the pass's flags as they were found;
    // with kMetaNone the flags already in force apply.
    if (metaFlags != kMetaNone)
        transfer.PushMetaFlag(metaFlags);
    style.Transfer(transfer);
    if (metaFlags != kMetaNone)
        transfer.PopMetaFlag();
}

// The template bodies are in this source, so callers elsewhere link against these instantiations.
// A new pass needs a line below and a look at the last branch of TransferReference, where it would
// otherwise end up.
#define ORVEX_INSTANTIATE_GUI_STYLE_TRANSFER(TransferFunction)                                               \
    template void GUIStyleState::Transfer(TransferFunction&);                                                \
    template void GUIStyle::ContentOffset::Transfer(TransferFunction&);                                      \
    template void GUIStyle::Transfer(TransferFunction&);

ORVEX_INSTANTIATE_GUI_STYLE_TRANSFER(BinaryTransferReader)
ORVEX_INSTANTIATE_GUI_STYLE_TRANSFER(BinaryTransferWriter)
ORVEX_INSTANTIATE_GUI_STYLE_TRANSFER(TypeTreeTransfer)
ORVEX_INSTANTIATE_GUI_STYLE_TRANSFER(RemapPPtrTransfer)

#undef ORVEX_INSTANTIATE_GUI_STYLE_TRANSFER

} // namespace Orvex
