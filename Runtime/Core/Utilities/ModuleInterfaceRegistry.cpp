#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <mutex>

namespace Orvex {

namespace {

struct SlotList {
    std::mutex mutex;
    ModuleInterfaceSlot* head = nullptr;
};

// Made on first use, so slots register whatever the order of static construction.
SlotList& GetSlotList() {
    static SlotList list;
    return list;
}

} // namespace

void RegisterModuleInterfaceSlot(ModuleInterfaceSlot& slot) {
    SlotList& list = GetSlotList();
    std::lock_guard<std::mutex> lock(list.mutex);
    slot.next = list.head;
    list.head = &slot;
}

void ResetModuleInterfaces() {
    SlotList& list = GetSlotList();
    std::lock_guard<std::mutex> lock(list.mutex);
    for (ModuleInterfaceSlot* slot = list.head; slot != nullptr; slot = slot->next)
        slot->installed.store(nullptr, std::memory_order_release);
}

} // namespace Orvex
