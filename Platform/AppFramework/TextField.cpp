/*
 * Names the field's class and passes the return key to an optional handler.
 */
#include "Platform/AppFramework/TextField.h"

namespace Orvex {

TextField::TextField(const Rect& frame) : TextInputView(frame) {
    NameClass("UITextField");
}

bool TextField::HandleReturn() {
    return m_ShouldReturn ? m_ShouldReturn(*this) : false;
}

} // namespace Orvex
