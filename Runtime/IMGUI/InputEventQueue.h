// Runtime/IMGUI/InputEventQueue.h
// The input events waiting for the immediate-mode GUI, oldest first; the GUI manager hands them to
// the OnGUI scripts once a frame, scripts may pop them, and the player loop empties the queue.
#pragma once
#include "Runtime/IMGUI/InputEvent.h"

#include <vector>

namespace Orvex {

class InputEventQueue {
public:
    // A copy; empty events (type 11) are not queued.
    void QueueEvent(const InputEvent& event);
    // The oldest event into out, removed; false, out unchanged, when the queue is empty.
    bool Pop(InputEvent& out);
    size_t Count() const { return m_Events.size(); }
    // Index below Count, 0 the oldest; valid until the queue changes.
    const InputEvent& Get(size_t index) const { return m_Events[index]; }
    // The others keep their order.
    void Remove(size_t index);
    // Keeps the storage, so a steady stream of events allocates nothing.
    void Clear() { m_Events.clear(); }

private:
    std::vector<InputEvent> m_Events;
};

// Main thread only.
InputEventQueue& GetInputEventQueue();

} // namespace Orvex
