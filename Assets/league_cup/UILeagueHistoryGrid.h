// Assets/league_cup/UILeagueHistoryGrid.h
#pragma once
// The league history's grid: its rows, named by their league numbers, stand newest first.
#include "Assets/ui/UIGrid.h"

namespace Game {

struct UILeagueHistoryGrid : UIGrid {
    // A strict weak order over row transforms: names that read as numbers, larger first, then every
    // other name (none included), which all rank alike.
    static int32_t SortByName(OrvexEngine::Transform a, OrvexEngine::Transform b);
    void Sort(ArrayOf<OrvexEngine::Transform>* children);
};

} // namespace Game
