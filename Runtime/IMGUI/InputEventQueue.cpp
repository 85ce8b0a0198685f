/*
 * Keeps input events in a vector in order of arrival, with one shared queue created on first use.
 */
#include "Runtime/IMGUI/InputEventQueue.h"

namespace Orvex {

void InputEventQueue::QueueEvent(const InputEvent& event) {
    if (event.type != InputEvent::kIgnore)
        m_Events.push_back(event);
}

bool InputEventQueue::Pop(InputEvent& out) {
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    // The rest move down one place, so index 0 is again the oldest.
    m_Events.erase(m_Events.begin());
    return true;
}

void InputEventQueue::Remove(size_t index) {
    m_Events.erase(m_Events.begin() + static_cast<std::ptrdiff_t>(index));
}

InputEventQueue& GetInputEventQueue() {
    static InputEventQueue queue;
    return queue;
}

} // namespace Orvex
