// Runtime/Input/GameControllerInput.h
#pragma once
// External game controllers as joysticks of the input manager: controller c of the framework's list
// is joystick c + 1, its sticks and direction pad that joystick's axes, its buttons joystick-button
// keys; a press of its pause button reads as button 0 held for one frame (controllers 1 to 4).
#include <cstdint>

namespace Orvex {

// Once, at process start; without the framework nothing is polled.
void LoadGameControllerFramework();
// Once per played frame, after the touches.
void PollGameControllers();
// Sets "joystick <j> button <b>" and "joystick button <b>".
void SetJoystickButton(int32_t joystick, int32_t button, bool pressed);

} // namespace Orvex
