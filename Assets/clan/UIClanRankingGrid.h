// Assets/clan/UIClanRankingGrid.h
#pragma once
// The grid under the clan ranking's list (and the match detail's): its rows are named by their
// index in the server's list, and it keeps them in that order. A name is read as a 32-bit decimal
// number; a row without a name comes first, and rows of one name keep the order of their ids.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIGrid.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct UIClanRankingGrid : UIGrid {
    // Below 0 when a goes before b, 0 for the same row, above 0 after; three-way, so that names far
    // apart cannot overflow a difference.
    static int32_t SortByName(OrvexEngine::Transform a, OrvexEngine::Transform b);
    void Sort(ArrayOf<OrvexEngine::Transform>* children);
};

} // namespace Game
