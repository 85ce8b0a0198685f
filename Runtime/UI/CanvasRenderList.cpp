/*
 * Ties renderer slots to a canvas's entries by index: adding fills a slot, removing empties its
 * owner cell, and clearing resets the slots still pointing at the list.
 */
#include "Runtime/UI/CanvasRenderList.h"

namespace Orvex::UI {

CanvasRenderEntry& CanvasRenderSlot::Entry() const {
    return list->entries[static_cast<size_t>(entryIndex)];
}

void CanvasRenderList::AddEntry(CanvasRenderSlot& slot) {
    slot.list = this;
    slot.entryIndex = static_cast<int32_t>(entries.size());
    slot.ownerIndex = static_cast<int32_t>(owners.size());
    entries.emplace_back();
    owners.push_back(&slot);
    SetDirty();
}

void CanvasRenderList::RemoveEntry(CanvasRenderSlot& slot) {
    if (slot.list == this) {
        // The cell is emptied rather than erased, so the indices held by other slots stay right.
        owners[static_cast<size_t>(slot.ownerIndex)] = nullptr;
        slot.Reset();
    }
    SetDirty();
}

void CanvasRenderList::Clear() {
    for (CanvasRenderSlot* slot : owners)
        if (slot != nullptr && slot->list == this)
            slot->Reset();
    owners.clear();
    entries.clear();
}

void CanvasRenderList::Release() {
    Clear();
    // Swapping with an empty vector gives the memory back, which clear() does not.
    std::vector<CanvasRenderSlot*>().swap(owners);
    std::vector<CanvasRenderEntry>().swap(entries);
}

} // namespace Orvex::UI
