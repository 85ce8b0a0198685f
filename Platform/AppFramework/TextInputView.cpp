/*
 * Text input views hold no first-responder flag: the one shared SystemKeyboard knows the current
 * responder, and the methods here attach to, detach from or query it.
 */
#include "Platform/AppFramework/TextInputView.h"

#include "Platform/AppFramework/SystemKeyboard.h"

namespace Orvex {

TextInputView::TextInputView(const Rect& frame) : View(frame) {
    NameClass("UITextInput");
}

TextInputView::~TextInputView() {
    SystemKeyboard::Instance().Forget(*this);
}

bool TextInputView::BecomeFirstResponder() {
    if (!GetWindow())
        return false;
    SystemKeyboard::Instance().Attach(*this);
    return true;
}

bool TextInputView::ResignFirstResponder() {
    SystemKeyboard::Instance().Detach(*this);
    return true;
}

bool TextInputView::IsFirstResponder() const {
    return SystemKeyboard::Instance().GetFirstResponder() == this;
}

// Removes the last whole UTF-8 character.
void TextInputView::DeleteBackward() {
    while (!m_Text.empty()) {
        const unsigned char last = static_cast<unsigned char>(m_Text.back());
        m_Text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so removal goes on through its lead
        // byte: "é" (C3 A9) loses A9, then C3, and stops.
        if ((last & 0xC0) != 0x80)
            break;
    }
}

} // namespace Orvex
