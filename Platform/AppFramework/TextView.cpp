/*
 * Sets up a text input view under its own class name.
 */
#include "Platform/AppFramework/TextView.h"

namespace Orvex {

TextView::TextView(const Rect& frame) : TextInputView(frame) {
    NameClass("UITextView");
}

} // namespace Orvex
