// Runtime/Input/InputAxis.h
// One named virtual axis or button: turns keys, mouse movement or a joystick axis into a smoothed
// value between -1 and 1.
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class InputManager;

// The meta flags of the axis list and of the axis fields a project's settings show.
constexpr uint32_t kInputAxisMetaFlags = 2048;

// Keys are held as key codes and stored by name, so stored records survive renumbering of the codes.
struct InputAxis {
    enum Type : int32_t {
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    static const char* GetTypeString() { return "InputAxis"; }

    static InputAxis MakeKeyAxis(const char* name, int32_t positive, int32_t negative, int32_t altPositive,
                                 int32_t altNegative);
    static InputAxis MakeButton(const char* name, int32_t positive, int32_t altPositive);
    static InputAxis MakeMouseAxis(const char* name, int32_t axis);
    static InputAxis MakeJoystickAxis(const char* name, int32_t axis);

    // One evaluation over the input state, dt seconds after the last.
    void Update(const InputManager& input, float dt);

    EngineString m_Name;
    EngineString descriptiveName;
    EngineString descriptiveNegativeName;
    int32_t positiveButton = 0;
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = kKeyOrButton;
    // The evaluated value and its unsmoothed input; neither is stored.
    float value = 0.0f;
    float rawValue = 0.0f;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void UpdateKeys(const InputManager& input, float dt);
    float ReadMouse(const InputManager& input) const;
    float ApplyDeadZone(float scaled) const;
};

// The smallest stored axis: seven empty strings, three floats, two bytes aligned, three ints. A
// stored axis count is checked against this before the list grows.
template <>
constexpr size_t MinimumStoredSize<InputAxis>() {
    return 7 * 4 + 3 * 4 + 4 + 3 * 4;
}

} // namespace Orvex
