// Assets/league_cup/UILeagueHistoryGrid.cpp
#include "Assets/league_cup/UILeagueHistoryGrid.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/league_cup/LeagueHistoryWidgets.h"
#include "OrvexEngine/Api/GameObject.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

// A row's league number; false for a row whose name is none or no number.
bool HistoryRowNumber(OrvexEngine::Transform row, int32_t& number) {
    // The row is tested first, so an empty transform is never asked for its object.
    return row && LeagueHistoryWidgets::ReadNumber(LeagueHistoryWidgets::NameOf(row.gameObject()), number);
}

} // namespace

// Numbered rows come first, the highest number on top, and unnumbered ones go last as equals.
// Comparing numbers instead of text puts "12" before "9".
int32_t UILeagueHistoryGrid::SortByName(OrvexEngine::Transform a, OrvexEngine::Transform b) {
    int32_t first = 0;
    int32_t second = 0;
    const bool firstNumbered = HistoryRowNumber(a, first);
    const bool secondNumbered = HistoryRowNumber(b, second);
    if (firstNumbered != secondNumbered)
        return firstNumbered ? -1 : 1;
    if (!firstNumbered || first == second)
        return 0;
    return first > second ? -1 : 1;
}

void UILeagueHistoryGrid::Sort(ArrayOf<OrvexEngine::Transform>* children) {
    // Testing for below 0 makes equal rows compare false both ways, as std::sort requires. It
    // isn't stable, so equal rows may end up in any order.
    std::sort(children->begin(), children->end(),
              [](OrvexEngine::Transform a, OrvexEngine::Transform b) { return SortByName(a, b) < 0; });
}

ORVEX_SCRIPT_CLASS(UILeagueHistoryGrid) {
    DefineScriptClass<Self, UIGrid>(image, nameSpace, "UILeagueHistoryGrid")
        .Method<&Self::Sort>("Sort");
}

} // namespace Game
