// Assets/clan/UIClanTimeLineTable.h
#pragma once
// The table under each message list of the timeline screens: its entries are named by their
// times, and it keeps them oldest first. A name is read as a 64-bit number; one of 2147483648 or
// more is a time in milliseconds and compares by its seconds, so entries named in seconds and in
// milliseconds sort together. The table lays them out again at its next update once
// repositionNow is set.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UITable.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>
#include <string_view>

namespace Game {

struct UIClanTimeLineTable : UITable {
    // The order key of an entry's name; a name that is no number counts as 0.
    static int64_t OrderOf(std::u16string_view name);

    // The table's entries in its order, taken afresh at each call.
    ListOf<OrvexEngine::Transform>* get_children();
    void Sort(ArrayOf<OrvexEngine::Transform>* children);
};

} // namespace Game
