// Assets/race/track/ClipEventSelection.h
#pragma once
// Which entries of a clip-event receiver's list a clip's event mask selects.
#include "Assets/kit/ManagedTypeOf.h"

#include <cstdint>

namespace Game {

// Whether bit i of a clip event's mask selects entry i: only the first 31 entries can be selected.
bool SelectsEntry(int32_t bitmask, int32_t index);

// Runs act on each entry of the list the mask selects (every entry for a mask of 0 when
// zeroSelectsAll).
template <typename Entry, typename Act>
void ForEachSelected(ArrayOf<Entry>* list, int32_t bitmask, bool zeroSelectsAll, Act act) {
    if (list == nullptr)
        return;
    int32_t index = 0;
    for (const Entry entry : *list) {
        if ((zeroSelectsAll && bitmask == 0) || SelectsEntry(bitmask, index))
            act(entry);
        ++index;
    }
}

} // namespace Game
