// Assets/ui/UIInputGate.cpp
#include "Assets/ui/UIInputGate.h"

namespace Game {

// Moves one close of the gate between handles and counts it off once: assignment first releases
// what the target held, and a cleared m_Held turns later releases into no-ops.
UIInputGate::Handle& UIInputGate::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Release();
        m_Held = other.m_Held;
        other.m_Held = false;
    }
    return *this;
}

void UIInputGate::Handle::Release() {
    if (!m_Held)
        return;
    m_Held = false;
    --s_Closes;
}

UIInputGate::Handle UIInputGate::Close() {
    ++s_Closes;
    return Handle(true);
}

} // namespace Game
