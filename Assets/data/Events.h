// Assets/data/Events.h
#pragma once
// A manager's event as a script's: a multicast delegate field that listeners join and leave with
// the add and remove operations, raised only when someone listens (InvokeIfSet).
#include "Platform/ManagedRuntime/ManagedDelegate.h"

#include <cstdint>

namespace Game {

// Listeners run in the order added.
template <typename D>
void AddListener(D*& event, D* value) {
    if (auto* combined = Orvex::ManagedDelegate::Combine(event, value))
        event = static_cast<D*>(combined);
}

// The event without the last pair equal to each of the value's pairs, later ones first.
template <typename D>
void RemoveListener(D*& event, D* value) {
    if (event == nullptr || value == nullptr)
        return;
    for (int32_t pair = value->GetInvocationCount() - 1; pair >= 0 && event != nullptr; --pair) {
        Orvex::ManagedDelegate* rest = nullptr;
        bool removed = false;
        for (int32_t i = event->GetInvocationCount() - 1; i >= 0; --i) {
            const bool same = !removed && event->GetTarget(i) == value->GetTarget(pair) &&
                              event->GetMethod(i) == value->GetMethod(pair);
            if (same) {
                removed = true;
                continue;
            }
            rest = Orvex::ManagedDelegate::Combine(const_cast<Orvex::ManagedDelegate*>(event->GetPair(i)), rest);
        }
        event = static_cast<D*>(rest);
    }
}

} // namespace Game
