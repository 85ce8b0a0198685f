// Assets/clan/UIClanTimeLineTable.cpp
#include "Assets/clan/UIClanTimeLineTable.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIList.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Game {
namespace {

using OrvexEngine::Transform;

// Sorts a table's entries by the time in their names: get_children collects them, Sort orders them
// by OrderOf, and a fresh list goes back to the table.
constexpr int64_t kMillisecondNames = 2147483648LL;

int64_t OrderOfTransform(Transform transform) {
    Orvex::ManagedString* name = transform.name();
    if (name == nullptr)
        return 0;
    return UIClanTimeLineTable::OrderOf(
        {reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(name)), static_cast<size_t>(name->m_Length)});
}

} // namespace

// 1700000000123 is above the limit and gives 1700000000, the same key as an entry named
// 1700000000. An empty, partly numeric or overflowing name gives 0 and sorts first.
int64_t UIClanTimeLineTable::OrderOf(std::u16string_view name) {
    std::string digits;
    for (const char16_t c : name) {
        // Without this test the cast to char would cut a wide character down, and U+0131 would
        // pass as the digit 1.
        if (c > 0x7f)
            return 0;
        digits.push_back(static_cast<char>(c));
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value >= kMillisecondNames ? value / 1000 : value;
}

// The stable sort keeps entries of the same second in the order they came in.
void UIClanTimeLineTable::Sort(ArrayOf<Transform>* children) {
    std::stable_sort(children->begin(), children->end(),
                     [](Transform a, Transform b) { return OrderOfTransform(a) < OrderOfTransform(b); });
}

ListOf<Transform>* UIClanTimeLineTable::get_children() {
    ArrayOf<Transform>* sortedChildren = UIGrid::GetChildren(this, hideInactive, false);
    Sort(sortedChildren);
    ListOf<Transform>* list = UIList::New<Transform>();
    for (const Transform child : *sortedChildren)
        UIList::Add(list, child);
    return list;
}

ORVEX_SCRIPT_CLASS(UIClanTimeLineTable) {
    DefineScriptClass<Self, UITable>(image, nameSpace, "UIClanTimeLineTable")
        .Method<&Self::get_children>("get_children", kScriptProperty)
        ORVEX_METHOD(Sort);
}

} // namespace Game
