// Assets/ui/UIPopupList.cpp
#include "Assets/ui/UIPopupList.h"

#include "Assets/ui/UIList.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstring>

namespace Game {
namespace {

bool SameText(Orvex::ManagedString* a, Orvex::ManagedString* b) {
    // Null equals only null, and is settled here because the comparison below reads through both
    // pointers. Lengths count 16-bit units, hence the byte size.
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->m_Length == b->m_Length &&
           std::memcmp(Orvex::ManagedStringGetChars(a), Orvex::ManagedStringGetChars(b),
                       static_cast<size_t>(a->m_Length) * sizeof(uint16_t)) == 0;
}

} // namespace

void UIPopupList::set_value(Orvex::ManagedString* value) {
    if (SameText(value, m_Value))
        return;
    // Stored before the callbacks run, so they read the new text. A null is stored too, but
    // silently.
    m_Value = value;
    if (value == nullptr)
        return;
    // Saved and put back, so a callback that sets another list's value finds its own list in
    // current again afterwards.
    UIPopupList* previous = current;
    current = this;
    EventDelegate::Execute(onChange);
    current = previous;
}

void UIPopupList::AddItem(Orvex::ManagedString* item) {
    UIList::Add(items, item);
}

void UIPopupList::ClearItems() {
    UIList::Clear(items);
}

} // namespace Game
