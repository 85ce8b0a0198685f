// Assets/clan/UIClanRankingGrid.cpp
#include "Assets/clan/UIClanRankingGrid.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/NumberText.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>

namespace Game {
namespace {

// The row's index; none for a row without a name, 0 for a name that is no number.
std::optional<int32_t> IndexOf(OrvexEngine::Transform row) {
    // An empty transform takes the same path as a row whose name is null, so neither reaches the
    // parser.
    Orvex::ManagedString* name = row ? row.name() : nullptr;
    if (name == nullptr)
        return std::nullopt;
    // A row named "abc" gets index 0, ties with a row named "0", and is then placed by its id.
    return NumberText::ParseInt32(Orvex::ManagedStringToUTF8(name)).value_or(0);
}

template <typename T>
int32_t ThreeWay(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

// The indexes are compared as numbers, not as text: "2" goes before "10".
int32_t UIClanRankingGrid::SortByName(OrvexEngine::Transform a, OrvexEngine::Transform b) {
    const std::optional<int32_t> first = IndexOf(a);
    const std::optional<int32_t> second = IndexOf(b);
    if (!first || !second) {
        // When both rows lack an index, neither branch returns and the ids decide.
        if (first.has_value() != second.has_value())
            return first ? 1 : -1;
    } else if (const int32_t order = ThreeWay(*first, *second); order != 0) {
        return order;
    }
    // An empty transform counts as id 0 here.
    return ThreeWay(a ? a.GetInstanceID() : 0, b ? b.GetInstanceID() : 0);
}

void UIClanRankingGrid::Sort(ArrayOf<OrvexEngine::Transform>* children) {
    if (children == nullptr)
        return;
    // The sort needs a strict "goes before", so only a result below 0 counts; a tie answers false
    // in both directions.
    std::stable_sort(children->begin(), children->end(),
                     [](OrvexEngine::Transform a, OrvexEngine::Transform b) { return SortByName(a, b) < 0; });
}

ORVEX_SCRIPT_CLASS(UIClanRankingGrid) {
    DefineScriptClass<Self, UIGrid>(image, nameSpace, "UIClanRankingGrid")
        ORVEX_METHOD(Sort)
        .StaticMethod<&Self::SortByName>("SortByName");
}

} // namespace Game
