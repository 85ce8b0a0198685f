// Runtime/Core/Utilities/ModuleInterfaceRegistry.h
#pragma once
#include <atomic>

namespace Orvex {

// The one door for calls from a lower area up to a higher one. The lower area declares an interface
// class whose default object does nothing and answers the documented failure value; the higher area
// installs its implementation at start-up, and tests install fakes the same way. One slot per
// interface type, holding a pointer it does not own. Slots are written during single-threaded
// start-up, clean-up and test set-up, and read from any thread.

struct ModuleInterfaceSlot {
    std::atomic<void*> installed{nullptr};
    ModuleInterfaceSlot* next = nullptr;
};

// Puts a slot on the list that ResetModuleInterfaces empties; done once per slot, at its first use.
void RegisterModuleInterfaceSlot(ModuleInterfaceSlot& slot);
// Empties every slot, so each test can start from the defaults.
void ResetModuleInterfaces();

template <class Interface>
ModuleInterfaceSlot& GetModuleInterfaceSlot() {
    static ModuleInterfaceSlot* slot = [] {
        static ModuleInterfaceSlot made;
        RegisterModuleInterfaceSlot(made);
        return &made;
    }();
    return *slot;
}

// The installed object, or null when none is.
template <class Interface>
Interface* FindModuleInterface() {
    return static_cast<Interface*>(GetModuleInterfaceSlot<Interface>().installed.load(std::memory_order_acquire));
}

// The installed object, or the interface's do-nothing default.
template <class Interface>
Interface& GetModuleInterface() {
    if (Interface* installed = FindModuleInterface<Interface>())
        return *installed;
    // Never destroyed: objects that outlive static destruction may still call through it.
    static Interface* const fallback = new Interface();
    return *fallback;
}

// Null restores the default.
template <class Interface>
void InstallModuleInterface(Interface* implementation) {
    GetModuleInterfaceSlot<Interface>().installed.store(implementation, std::memory_order_release);
}

} // namespace Orvex
