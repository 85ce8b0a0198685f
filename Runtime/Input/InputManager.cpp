/*
 * Keeps the current key, mouse and joystick state and evaluates the named axes over it. Input
 * sources write through the setters, ProcessInput then combines the joysticks and updates the
 * axes, and queries by name read the results. ClearFrameState ends the frame and has to follow the
 * evaluation, since it drops the deltas and the press and release edges but keeps held keys.
 * Several axes may share a name, so lookups do not stop at the first axis that matches.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/Input/KeyNames.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

InputManager* GetInputManager() {
    // The cast is unchecked, so the slot must hold an InputManager or nothing; null passes
    // through.
    return static_cast<InputManager*>(GetManagerFromContext(kInputManagerSlot));
}

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    // A new manager has usable axes even before any settings are read into it.
    InstallDefaultAxes();
}

// Appends without clearing, so the list has to be empty beforehand. Repeated names are intended:
// "Horizontal" is both a key axis and a joystick axis, and a query picks the stronger of the two.
void InputManager::InstallDefaultAxes() {
    const auto key = [](const char* name) { return StringToKey(name); };
    m_Axes.push_back(InputAxis::MakeKeyAxis("Horizontal", key("right"), key("left"), key("d"), key("a")));
    m_Axes.push_back(InputAxis::MakeKeyAxis("Vertical", key("up"), key("down"), key("w"), key("s")));
    m_Axes.push_back(InputAxis::MakeButton("Fire1", key("left ctrl"), key("mouse 0")));
    m_Axes.push_back(InputAxis::MakeButton("Fire2", key("left alt"), key("mouse 1")));
    m_Axes.push_back(InputAxis::MakeButton("Fire3", key("left cmd"), key("mouse 2")));
    m_Axes.push_back(InputAxis::MakeButton("Jump", key("space"), kNoKey));
    m_Axes.push_back(InputAxis::MakeMouseAxis("Mouse X", 0));
    m_Axes.push_back(InputAxis::MakeMouseAxis("Mouse Y", 1));
    m_Axes.push_back(InputAxis::MakeMouseAxis("Mouse ScrollWheel", 2));
    m_Axes.push_back(InputAxis::MakeJoystickAxis("Horizontal", 0));
    InputAxis joystickVertical = InputAxis::MakeJoystickAxis("Vertical", 1);
    joystickVertical.invert = true;
    m_Axes.push_back(joystickVertical);
    m_Axes.push_back(InputAxis::MakeButton("Fire1", key("joystick button 0"), kNoKey));
    m_Axes.push_back(InputAxis::MakeButton("Fire2", key("joystick button 1"), kNoKey));
    m_Axes.push_back(InputAxis::MakeButton("Fire3", key("joystick button 2"), kNoKey));
    m_Axes.push_back(InputAxis::MakeButton("Jump", key("joystick button 3"), kNoKey));
    m_Axes.push_back(InputAxis::MakeButton("Submit", key("return"), key("joystick button 0")));
    m_Axes.push_back(InputAxis::MakeButton("Submit", key("enter"), key("space")));
    m_Axes.push_back(InputAxis::MakeButton("Cancel", key("escape"), key("joystick button 1")));
}

void InputManager::CheckConsistency() {
    GlobalGameManager::CheckConsistency();
    // Key axes ramp from their last value, so one left over would carry into the new settings. Raw
    // values need no reset here, since evaluation overwrites them.
    for (InputAxis& axis : m_Axes)
        axis.value = 0.0f;
    m_HeldKeys.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    // Treats the table as one run of 12 x 20 = 240 floats. The mouse position, the texts and the
    // quit request are left as they are.
    std::fill(&m_JoystickPositions[0][0], &m_JoystickPositions[0][0] + kJoystickCount * kJoystickAxisCount,
              0.0f);
    m_MouseDelta = {0.0f, 0.0f};
    m_ScrollDelta = {0.0f, 0.0f};
}

void InputManager::Reset() {
    GlobalGameManager::Reset();
    // Without this the defaults would be appended behind the existing axes, and both sets would
    // answer to the same names.
    m_Axes.clear();
    m_CompositionString.clear();
    InstallDefaultAxes();
}

void InputManager::ProcessInput() {
    // Has to come before the axes: those with joystick number 0, the default, read the combined
    // row.
    CombineJoysticks();
    const TimeManager* time = GetTimeManager();
    // Without a time manager dt is 0, so key ramps stand still while mouse and joystick axes still
    // follow their input.
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, dt);
}

// Row 0 keeps, per axis, the first value of largest magnitude over all joysticks.
void InputManager::CombineJoysticks() {
    // The row is rebuilt from zero in each step, so a position written straight to joystick 0 does
    // not last. With -0.8 on joystick 1 and 0.5 on joystick 2 the result is -0.8, sign kept.
    float* combined = m_JoystickPositions[0];
    std::fill(combined, combined + kJoystickAxisCount, 0.0f);
    for (int32_t joystick = 1; joystick < kJoystickCount; ++joystick) {
        for (int32_t axis = 0; axis < kJoystickAxisCount; ++axis) {
            const float value = m_JoystickPositions[joystick][axis];
            if (std::fabs(value) > std::fabs(combined[axis]))
                combined[axis] = value;
        }
    }
}

// Joystick positions, the mouse position and held keys stay, because they describe a lasting state
// that sources need not send again each frame.
void InputManager::ClearFrameState() {
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_MouseDelta = {0.0f, 0.0f};
    m_ScrollDelta = {0.0f, 0.0f};
    m_InputString.clear();
}

// Compares magnitudes but returns the signed value: 0.3 from keys and -0.7 from a stick give -0.7.
// An unknown name gives 0, the same as an axis at rest.
template <typename Read>
float InputManager::PickGreatestMagnitude(std::string_view name, Read read) const {
    float picked = 0.0f;
    for (const InputAxis& axis : m_Axes) {
        if (std::string_view(axis.m_Name.data(), axis.m_Name.size()) != name)
            continue;
        const float value = read(axis);
        if (std::fabs(value) > std::fabs(picked))
            picked = value;
    }
    return picked;
}

float InputManager::GetAxis(std::string_view name) const {
    return PickGreatestMagnitude(name, [](const InputAxis& axis) { return axis.value; });
}

// Mouse and joystick axes have no smoothing, so their value is their raw reading scaled.
float InputManager::GetAxisRaw(std::string_view name) const {
    return PickGreatestMagnitude(name, [](const InputAxis& axis) {
        return axis.type == InputAxis::kKeyOrButton ? axis.rawValue : axis.value;
    });
}

// Reads the key edges directly, not the evaluated axis, so the answer does not depend on
// ProcessInput having run. A negative key counts as much as a positive one.
bool InputManager::GetButtonDown(std::string_view name) const {
    for (const InputAxis& axis : m_Axes) {
        if (axis.type != InputAxis::kKeyOrButton ||
            std::string_view(axis.m_Name.data(), axis.m_Name.size()) != name)
            continue;
        for (int32_t keyCode :
             {axis.positiveButton, axis.negativeButton, axis.altPositiveButton, axis.altNegativeButton}) {
            if (GetKeyDown(keyCode))
                return true;
        }
    }
    return false;
}

// Edges are recorded only on a change, so repeated reports of a held key make one press, and a
// release without a press makes none. Code 0 lies inside the table and unused axis keys read it,
// so callers must drop "no key" first; setting it would make those axes react.
void InputManager::SetKeyState(int32_t keyCode, bool down) {
    if (!IsKeyCode(keyCode))
        return;
    if (down) {
        if (!m_HeldKeys[keyCode])
            m_KeysDown[keyCode] = true;
        m_HeldKeys[keyCode] = true;
    } else {
        if (m_HeldKeys[keyCode])
            m_KeysUp[keyCode] = true;
        m_HeldKeys[keyCode] = false;
    }
}

bool InputManager::GetKey(int32_t keyCode) const {
    return IsInSet(m_HeldKeys, keyCode) || IsInSet(m_KeysDown, keyCode);
}

bool InputManager::GetKeyDown(int32_t keyCode) const {
    return IsInSet(m_KeysDown, keyCode);
}

bool InputManager::GetKeyUp(int32_t keyCode) const {
    return IsInSet(m_KeysUp, keyCode);
}

namespace {

// Joystick 0 passes as a valid index because it is the combined row.
bool IsJoystickIndex(int32_t joystick, int32_t axis) {
    return joystick >= 0 && joystick < kJoystickCount && axis >= 0 && axis < kJoystickAxisCount;
}

} // namespace

float InputManager::GetJoystickPosition(int32_t joystick, int32_t axis) const {
    return IsJoystickIndex(joystick, axis) ? m_JoystickPositions[joystick][axis] : 0.0f;
}

void InputManager::SetJoystickPosition(int32_t joystick, int32_t axis, float value) {
    if (IsJoystickIndex(joystick, axis))
        m_JoystickPositions[joystick][axis] = value;
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    // The axis list is the only field stored besides the base's; keys, deltas and positions exist
    // only at run time.
    transfer.Transfer(m_Axes, "m_Axes", kInputAxisMetaFlags);
}

void InputManager::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void InputManager::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void InputManager::TransferRemap(RemapPPtrTransfer& transfer) {
    GlobalGameManager::Transfer(transfer);
}

void InputManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    // Opens the root node that the base's fields and the axes nest under, so it has to be closed
    // after the transfer.
    transfer.BeginField("Base", "InputManager", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The remap transfer needs no instantiation here, because its override calls the base's Transfer
// directly.
template void InputManager::Transfer(BinaryTransferWriter&);
template void InputManager::Transfer(BinaryTransferReader&);
template void InputManager::Transfer(TypeTreeTransfer&);

ORVEX_IMPLEMENT_CLASS(InputManager, InputManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
