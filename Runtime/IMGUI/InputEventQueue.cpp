#include "Runtime/IMGUI/InputEventQueue.h"

namespace Orvex {

void InputEventQueue::QueueEvent(const InputEvent& event) {
    if (event.type != InputEvent::kIgnore)
        m_Events.push_back(event);
}

InputEventQueue& GetInputEventQueue() {
    static InputEventQueue queue;
    return queue;
}

} // namespace Orvex
