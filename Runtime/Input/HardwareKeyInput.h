// Runtime/Input/HardwareKeyInput.h
#pragma once
// An attached keyboard's keys as the input manager's keys, by name: "b" is the key code of "b".

namespace Orvex {

class InputManager;

// Once per played frame, after the touches: the presses and releases since the last frame, in order.
void PollHardwareKeys(InputManager& input);

} // namespace Orvex
