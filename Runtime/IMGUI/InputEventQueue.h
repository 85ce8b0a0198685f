// Runtime/IMGUI/InputEventQueue.h
// The input events waiting for the immediate-mode GUI, which drains them once a frame.
#pragma once
#include "Runtime/IMGUI/InputEvent.h"

#include <vector>

namespace Orvex {

class InputEventQueue {
public:
    // A copy; empty events (type 11) are not queued.
    void QueueEvent(const InputEvent& event);
    const std::vector<InputEvent>& GetEvents() const { return m_Events; }
    // Keeps the storage, so a steady stream of events allocates nothing.
    void Clear() { m_Events.clear(); }

private:
    std::vector<InputEvent> m_Events;
};

// Main thread only.
InputEventQueue& GetInputEventQueue();

} // namespace Orvex
