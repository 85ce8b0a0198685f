/*
 * Evaluates one axis per input step and stores its settings. Update branches on the axis type:
 * keys move the value gradually from where the last step left it, while mouse and joystick axes
 * compute it anew from the current reading. The value is therefore state as well as result, and
 * has to be zeroed when input starts over. The Make functions preset the rates each kind needs,
 * and Transfer lists the stored fields once for writing, reading and describing them.
 */
#include "Runtime/Input/InputAxis.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

namespace {

// A key code is stored as its name; a name the table does not know reads as no key.
template <class TransferFunction>
void TransferKeyName(TransferFunction& transfer, int32_t& keyCode, const char* name, uint32_t metaFlags) {
    EngineString keyName;
    // One call serves both directions: a writer needs the name before the transfer, a reader can
    // look up the code only after it.
    if (transfer.IsWriting())
        keyName = KeyToString(keyCode);
    transfer.Transfer(keyName, name, metaFlags);
    if (transfer.IsReading())
        keyCode = StringToKey(std::string_view(keyName.data(), keyName.size()));
}

} // namespace

InputAxis InputAxis::MakeKeyAxis(const char* name, int32_t positive, int32_t negative, int32_t altPositive,
                                 int32_t altNegative) {
    InputAxis axis;
    axis.m_Name = name;
    axis.positiveButton = positive;
    axis.negativeButton = negative;
    axis.altPositiveButton = altPositive;
    axis.altNegativeButton = altNegative;
    // At 3 per second a held key takes a third of a second to go from 0 to 1, and a released one
    // as long to fall back.
    axis.sensitivity = 3.0f;
    axis.gravity = 3.0f;
    axis.snap = true;
    return axis;
}

InputAxis InputAxis::MakeButton(const char* name, int32_t positive, int32_t altPositive) {
    InputAxis axis;
    axis.m_Name = name;
    axis.positiveButton = positive;
    axis.altPositiveButton = altPositive;
    // Fast enough to act as a switch: at a dt of 0.016 the step is 16, which the clamp cuts to 1,
    // and release drops to 0 just as quickly.
    axis.sensitivity = 1000.0f;
    axis.gravity = 1000.0f;
    return axis;
}

InputAxis InputAxis::MakeMouseAxis(const char* name, int32_t mouseAxis) {
    InputAxis axis;
    axis.m_Name = name;
    axis.type = kMouseMovement;
    axis.axis = mouseAxis;
    axis.dead = 0.0f;
    axis.sensitivity = 0.1f;
    return axis;
}

InputAxis InputAxis::MakeJoystickAxis(const char* name, int32_t joystickAxis) {
    InputAxis axis;
    axis.m_Name = name;
    axis.type = kJoystickAxis;
    axis.axis = joystickAxis;
    axis.gravity = 0.0f;
    axis.dead = 0.19f;
    axis.sensitivity = 1.0f;
    return axis;
}

// The value is kept inverted between evaluations, so it is turned back before it moves on.
void InputAxis::Update(const InputManager& input, float dt) {
    // An inverted axis left at -0.4 has to continue from 0.4, or the key ramp would start on the
    // wrong side of zero.
    if (invert)
        value = -value;
    switch (type) {
    case kKeyOrButton:
        UpdateKeys(input, dt);
        break;
    case kMouseMovement:
        rawValue = ReadMouse(input);
        // Neither dead zone nor clamp applies to the mouse: a delta of 25 at a sensitivity of 0.1
        // gives 2.5. The time step is left out because a delta already covers the whole frame.
        value = rawValue * sensitivity;
        break;
    case kJoystickAxis:
        rawValue = input.GetJoystickPosition(joyNum, axis);
        value = ApplyDeadZone(rawValue * sensitivity);
        break;
    default:
        break;
    }
    if (invert) {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateKeys(const InputManager& input, float dt) {
    const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
    const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
    rawValue = 0.0f;
    // Opposite keys held together freeze the value where it is, with no decay, while the raw value
    // reads 0.
    if (positive && negative)
        return;
    if (positive) {
        // With snap, a reversal spends one step at exactly 0 and ramps from the next. Without it,
        // the value returns at sensitivity plus gravity until it crosses zero: with both at 3 and
        // a dt of 0.1, -0.9 goes to -0.6 and on to -0.3.
        if (snap && value < 0.0f) {
            value = 0.0f;
        } else {
            value += dt * sensitivity;
            if (value < 0.0f)
                value += dt * gravity;
        }
        value = std::min(value, 1.0f);
        rawValue = 1.0f;
    } else if (negative) {
        if (snap && value > 0.0f) {
            value = 0.0f;
        } else {
            value -= dt * sensitivity;
            if (value > 0.0f)
                value -= dt * gravity;
        }
        value = std::max(value, -1.0f);
        rawValue = -1.0f;
    } else if (gravity != 0.0f) {
        // Decay stops at 0 instead of crossing it: 0.02 less a step of 0.048 would otherwise turn
        // negative and swing back and forth. With zero gravity a released axis keeps its value.
        if (value > 0.0f)
            value = std::max(value - dt * gravity, 0.0f);
        else if (value < 0.0f)
            value = std::min(value + dt * gravity, 0.0f);
    }
}

float InputAxis::ReadMouse(const InputManager& input) const {
    switch (axis) {
    case 0:
        return input.GetMouseDelta().x;
    case 1:
        return input.GetMouseDelta().y;
    case 3:
        return input.GetScrollDelta().x;
    // Takes every other number, including the 2 of the default scroll wheel axis.
    default:
        return input.GetScrollDelta().y;
    }
}

// A dead zone of 1 or more leaves no range to scale into: full deflection then reads as full
// rather than 0/0.
float InputAxis::ApplyDeadZone(float scaled) const {
    if (scaled > 1.0f)
        return 1.0f;
    if (scaled < -1.0f)
        return -1.0f;
    if (scaled > -dead && scaled < dead)
        return 0.0f;
    // Rescaling lets the output start from 0 at the edge of the dead zone instead of jumping: with
    // a dead zone of 0.19, an input of 0.595 gives 0.405 / 0.81 = 0.5.
    const float range = 1.0f - dead;
    if (range <= 0.0f)
        return scaled > 0.0f ? 1.0f : -1.0f;
    return scaled > 0.0f ? (scaled - dead) / range : -((-scaled - dead) / range);
}

// The buttons are stored negative before positive, unlike their order in memory.
template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKeyName(transfer, negativeButton, "negativeButton", kInputAxisMetaFlags);
    TransferKeyName(transfer, positiveButton, "positiveButton", kInputAxisMetaFlags);
    TransferKeyName(transfer, altNegativeButton, "altNegativeButton", kInputAxisMetaFlags);
    TransferKeyName(transfer, altPositiveButton, "altPositiveButton", kInputAxisMetaFlags);
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kInputAxisMetaFlags);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    // The two flags before this take one byte each; padding puts the type on a four-byte boundary,
    // the 4 counted in the minimum stored size.
    transfer.Align();
    transfer.Transfer(type, "type", kInputAxisMetaFlags);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

// The template's body is visible only in this source file, so each transfer class has to be
// instantiated here or its callers fail to link.
template void InputAxis::Transfer(BinaryTransferWriter&);
template void InputAxis::Transfer(BinaryTransferReader&);
template void InputAxis::Transfer(TypeTreeTransfer&);

} // namespace Orvex
