// Platform/ManagedRuntime/ManagedQuarantine.cpp
#include "Platform/ManagedRuntime/ManagedQuarantine.h"

#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Dead objects held back, oldest overwritten first: enough for the seconds a network answer or a
// timer may wait while a busy game keeps collecting.
constexpr size_t kQuarantineSlots = size_t(1) << 18;

// Main thread only but for the switch's reading: finalizers run there, and so does the switch.
struct QuarantineState {
    std::atomic<bool> enabled = false;
    std::atomic<bool> suspended = false;
    // Uncollectable, so the collector sees the slots: a held object is never handed out again.
    ManagedObject** slots = nullptr;
    std::vector<bool> poisoned;
    size_t next = 0;
    // Slots filled since the last safe point, still addressable.
    std::vector<size_t> fresh;
};

QuarantineState& GetState() {
    static QuarantineState state;
    return state;
}

void Release(QuarantineState& state, size_t slot) {
    ManagedObject* object = state.slots[slot];
    if (object == nullptr)
        return;
    if (state.poisoned[slot])
        UnpoisonMemoryRegion(object, GC_size(object));
    state.slots[slot] = nullptr;
    state.poisoned[slot] = false;
}

void Hold(ManagedObject* object) {
    QuarantineState& state = GetState();
    if (!state.enabled || state.suspended)
        return;
    Release(state, state.next);
    state.slots[state.next] = object;
    state.fresh.push_back(state.next);
    state.next = (state.next + 1) % kQuarantineSlots;
}

void Finalized(void* object, void* ownFinalizer) {
    if (ownFinalizer != nullptr)
        reinterpret_cast<ManagedQuarantine::Finalizer>(ownFinalizer)(object, nullptr);
    Hold(static_cast<ManagedObject*>(object));
}

} // namespace

bool ManagedQuarantine::SetEnabled(bool enabled) {
    QuarantineState& state = GetState();
    if (!kPoisonsMemory || !ManagedRuntime::IsMainThread())
        return state.enabled;
    if (enabled && state.slots == nullptr) {
        state.slots = static_cast<ManagedObject**>(GC_MALLOC_UNCOLLECTABLE(kQuarantineSlots * sizeof(ManagedObject*)));
        if (state.slots == nullptr)
            return false;
        state.poisoned.assign(kQuarantineSlots, false);
    }
    if (!enabled && state.slots != nullptr) {
        for (size_t slot = 0; slot < kQuarantineSlots; ++slot)
            Release(state, slot);
        state.fresh.clear();
    }
    state.enabled = enabled;
    return enabled;
}

bool ManagedQuarantine::IsEnabled() {
    const QuarantineState& state = GetState();
    return state.enabled && !state.suspended;
}

void ManagedQuarantine::Watch(ManagedObject* object, Finalizer ownFinalizer) {
    GC_register_finalizer_no_order(object, &Finalized, reinterpret_cast<void*>(ownFinalizer), nullptr, nullptr);
}

void ManagedQuarantine::PoisonFinalized() {
    QuarantineState& state = GetState();
    for (const size_t slot : state.fresh) {
        ManagedObject* object = state.slots[slot];
        if (object != nullptr && !state.poisoned[slot]) {
            // Cleared first: the slots are seen by the collector, and a held object must not keep
            // alive what it referred to, which may die later and be watched in its turn.
            const size_t size = GC_size(object);
            std::memset(object, 0, size);
            PoisonMemoryRegion(object, size);
            state.poisoned[slot] = true;
        }
    }
    state.fresh.clear();
}

void ManagedQuarantine::Suspend() {
    GetState().suspended = true;
}

} // namespace Orvex
