/*
 * Copies the state of each known controller into the input manager once per poll, sticks as axis
 * positions and buttons as named keys. Pause presses come by callback instead, so they are latched
 * in flags shared with the poll, which reports and clears them. The callback and the poll both
 * index by position in the known-controller list, which ties a flag to its joystick. Loading has
 * to come first, because polling does nothing while the framework pointer is null.
 */
#include "Runtime/Input/GameControllerInput.h"

#include "Platform/AppFramework/GameControllers.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Orvex {

namespace {

constexpr size_t kPauseFlagCount = 4;

GameControllerFramework* s_Framework = nullptr;
// Kept apart from the pointer so that a failed lookup is not repeated.
bool s_LookedUp = false;
// Toggled by each pause press, so that two presses between frames cancel.
std::array<bool, kPauseFlagCount> s_Paused{};

// Installed only by a poll, which needs the framework, so the pointer is set whenever this runs.
// Controllers past the fourth have no flag and their pause presses are dropped.
void TogglePause(GameController& controller) {
    const std::vector<GameController*>& controllers = s_Framework->GetKnownControllers();
    const auto found = std::find(controllers.begin(), controllers.end(), &controller);
    const auto index = static_cast<size_t>(found - controllers.begin());
    if (index < kPauseFlagCount)
        s_Paused[index] = !s_Paused[index];
}

// Key 0 means no key, so a name without a key code is skipped rather than written to entry 0.
void SetKeyNamed(InputManager& input, const char* name, bool pressed) {
    const int32_t key = StringToKey(name);
    if (key != 0)
        input.SetKeyState(key, pressed);
}

void SetAxes(InputManager& input, int32_t joystick, const GameController::State& state, bool extended) {
    if (extended) {
        input.SetJoystickPosition(joystick, 0, state.leftX);
        // Vertical values are stored negated: a leftY of 1 becomes -1, which the default joystick
        // axis "Vertical", being inverted, turns back into 1.
        input.SetJoystickPosition(joystick, 1, -state.leftY);
        input.SetJoystickPosition(joystick, 2, state.rightX);
        input.SetJoystickPosition(joystick, 3, -state.rightY);
    } else {
        // Without the extended profile the direction pad stands in for the left stick, and axes 2
        // and 3 are not written. With it, the pad acts through its button keys alone.
        input.SetJoystickPosition(joystick, 0, state.dpadX);
        input.SetJoystickPosition(joystick, 1, -state.dpadY);
    }
}

void SetButtons(int32_t joystick, const GameController::State& state, bool extended) {
    const std::pair<int32_t, bool> buttons[] = {
        {4, state.up},  {5, state.right}, {6, state.down}, {7, state.left},         {14, state.a},
        {13, state.b},  {12, state.y},    {15, state.x},   {8, state.leftShoulder}, {9, state.rightShoulder},
    };
    for (const auto& [button, pressed] : buttons)
        SetJoystickButton(joystick, button, pressed);
    if (extended) {
        SetJoystickButton(joystick, 10, state.leftTrigger);
        SetJoystickButton(joystick, 11, state.rightTrigger);
    }
}

void PollController(InputManager& input, GameController& controller, size_t index) {
    const int32_t joystick = static_cast<int32_t>(index) + 1;
    // Checked on each poll, so a controller connected later gets its handler the first time it is
    // seen.
    if (!controller.HasPausedHandler())
        controller.SetPausedHandler(&TogglePause);
    const bool extended = controller.HasExtendedProfile();
    const GameController::State state = controller.ReadState();
    SetAxes(input, joystick, state, extended);
    SetButtons(joystick, state, extended);
    const bool paused = index < kPauseFlagCount && s_Paused[index];
    // Written on every poll, pressed or not: the poll after a pause press finds the flag cleared
    // and so sends the release.
    SetJoystickButton(joystick, 0, paused);
    if (index < kPauseFlagCount)
        s_Paused[index] = false;
}

} // namespace

void LoadGameControllerFramework() {
    if (s_LookedUp)
        return;
    s_LookedUp = true;
    s_Framework = GameControllerFramework::Load();
}

void PollGameControllers() {
    InputManager* input = GetInputManager();
    if (s_Framework == nullptr || input == nullptr || s_Framework->GetControllers().empty())
        return;
    // The list is read again after each controller, which may have gone meanwhile.
    for (size_t index = 0; index < s_Framework->GetKnownControllers().size(); ++index)
        PollController(*input, *s_Framework->GetKnownControllers()[index], index);
}

void SetJoystickButton(int32_t joystick, int32_t button, bool pressed) {
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    // The longest result is 17 characters of text and two numbers of up to 11 characters, 40 bytes
    // with the terminator.
    char name[128];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    SetKeyNamed(*input, name, pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    SetKeyNamed(*input, name, pressed);
}

} // namespace Orvex
