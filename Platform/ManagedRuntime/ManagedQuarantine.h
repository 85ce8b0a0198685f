// Platform/ManagedRuntime/ManagedQuarantine.h
#pragma once

namespace Orvex {

struct ManagedObject;

// The managed heap's checking mode, for sanitized test builds. A collected object's memory is made
// unaddressable and held back from reuse for a while, so that an address kept where the collector
// never looks (native memory, a closure) is reported by AddressSanitizer at its first use instead of
// reaching whatever object the memory went to next; what it held is cleared. Only objects created while the mode is on are
// watched; turning it off hands everything held back to the collector again.
class ManagedQuarantine {
public:
    using Finalizer = void (*)(void* object, void* userData);

    // Answers whether the mode is on: without AddressSanitizer it stays off.
    static bool SetEnabled(bool enabled);
    static bool IsEnabled();
    // A new object; its class's own finalizer, if it has one, still runs first.
    static void Watch(ManagedObject* object, Finalizer ownFinalizer);
    // After a safe point's finalizers ran: what they found dead becomes unaddressable. Not done
    // from each finalizer, since a later one of the same batch may still read an earlier one's object.
    static void PoisonFinalized();
    // The end of the process finalizes reachable objects too: none of them is held back.
    static void Suspend();
};

} // namespace Orvex
