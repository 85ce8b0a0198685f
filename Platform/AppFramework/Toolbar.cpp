/*
 * Finds a bar item by exact title and taps it, passing back the item's own answer.
 */
#include "Platform/AppFramework/Toolbar.h"

namespace Orvex {

Toolbar::Toolbar(const Rect& frame) : View(frame) {
    NameClass("UIToolbar");
}

bool Toolbar::TapItem(std::string_view title) const {
    for (const BarButtonItem& item : m_Items) {
        if (item.GetTitle() == title)
            return item.Tap();
    }
    return false;
}

} // namespace Orvex
