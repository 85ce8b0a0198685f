/*
 * Answers the scripts' input questions by forwarding them to the input manager, or to the touch
 * layer for touches. Key queries narrow in steps: the script-facing check raises on bad codes, and
 * a shared range check then guards the call through a member pointer; mouse buttons are turned
 * into key codes and join at the second step. Every body that needs the manager fetches it anew
 * and copes with its absence, giving false, zero or empty text, or dropping the value to be set.
 * Names arrive as managed strings and are converted to UTF-8 before the lookup.
 */
#include "Runtime/ScriptBindings/InputBindings.h"

#include "OrvexEngine/Interop/InputCalls.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace Orvex {

namespace {

using KeyQuery = bool (InputManager::*)(int32_t) const;

// Before the project settings are loaded there is no input manager: nothing is held.
bool QueryKey(KeyQuery query, int64_t keyCode) {
    const InputManager* input = GetInputManager();
    // The range is tested on the 64-bit value, before the cast below narrows it; after narrowing,
    // an oversized code could look like a valid one.
    if (input == nullptr || keyCode < 0 || keyCode >= kKeyCodeCount)
        return false;
    return (input->*query)(static_cast<int32_t>(keyCode));
}

// Script key codes are judged before the manager is fetched, so an invalid code raises even while
// there is no manager. The no-key code leaves first and quietly: it lies inside the valid range
// and would otherwise be looked up as a key.
bool QueryScriptKey(KeyQuery query, int32_t keyCode) {
    if (keyCode == kNoKey)
        return false;
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        RaiseOrvexException("Invalid KeyCode enum.");
    return QueryKey(query, keyCode);
}

// Wide, so that no button number overflows the key it reads.
bool QueryMouseButton(KeyQuery query, int32_t button) {
    // With a base of 323, button 2 reads key 325. Button 2147483647 gives 2147483970, which would
    // overflow 32 bits; held in 64 bits it simply fails QueryKey's range check and answers false.
    return QueryKey(query, int64_t{kMouseButtonKeyBase} + button);
}

using AxisQuery = float (InputManager::*)(std::string_view) const;

// Shared by the smoothed and raw axis calls, which differ only in the member function passed.
// Without a manager the answer is 0 and the name is not even converted.
float QueryAxis(AxisQuery query, ManagedString* name) {
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return 0.0f;
    std::string text;
    ScriptingStringToUTF8(text, AsScripting(name));
    // The string is passed as a view, so it has to stay alive in this frame until the query
    // returns.
    return (input->*query)(text);
}

ManagedString* NewManagedString(const EngineString& text) {
    // Passing the length keeps the whole text, including any zero character inside it.
    return AsManaged(ScriptingStringNewLength(text.data(), text.size()));
}

} // namespace

bool Input_GetKeyInt(int32_t keyCode) {
    return QueryScriptKey(&InputManager::GetKey, keyCode);
}

bool Input_GetKeyDownInt(int32_t keyCode) {
    return QueryScriptKey(&InputManager::GetKeyDown, keyCode);
}

bool Input_GetKeyUpInt(int32_t keyCode) {
    return QueryScriptKey(&InputManager::GetKeyUp, keyCode);
}

float Input_GetAxis(ManagedString* name) {
    return QueryAxis(&InputManager::GetAxis, name);
}

float Input_GetAxisRaw(ManagedString* name) {
    return QueryAxis(&InputManager::GetAxisRaw, name);
}

// Same steps as QueryAxis, written out because the answer is a bool and not a float.
bool Input_GetButtonDown(ManagedString* name) {
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return false;
    std::string text;
    ScriptingStringToUTF8(text, AsScripting(name));
    return input->GetButtonDown(text);
}

// Goes to QueryKey directly and skips the script key check, so an out-of-range button answers
// false where an out-of-range key code would raise.
bool Input_GetMouseButton(int32_t button) {
    return QueryMouseButton(&InputManager::GetKey, button);
}

bool Input_GetMouseButtonDown(int32_t button) {
    return QueryMouseButton(&InputManager::GetKeyDown, button);
}

bool Input_GetMouseButtonUp(int32_t button) {
    return QueryMouseButton(&InputManager::GetKeyUp, button);
}

Vector3Layout Input_get_mousePosition() {
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return {0.0f, 0.0f, 0.0f};
    // The pointer has two coordinates; z is filled with 0 to make up the script's three-part
    // vector.
    return {input->GetMousePositionX(), input->GetMousePositionY(), 0.0f};
}

Vector2Layout Input_get_mouseScrollDelta() {
    const InputManager* input = GetInputManager();
    const InputVector2 delta = input != nullptr ? input->GetScrollDelta() : InputVector2{0.0f, 0.0f};
    return {delta.x, delta.y};
}

ManagedString* Input_get_inputString() {
    const InputManager* input = GetInputManager();
    // The conditional yields a string by value, which lives until NewManagedString returns.
    // Without a manager the script gets an empty string, not null.
    return NewManagedString(input != nullptr ? input->GetInputString() : EngineString());
}

// Touches come from the touch layer, so no input manager is needed here.
int32_t Input_get_touchCount() {
    return GetFrameTouchCount();
}

// The engine's touch record is the scripts' Touch value word for word.
static_assert(sizeof(ScriptTouch) == sizeof(TouchLayout) &&
              offsetof(ScriptTouch, m_Phase) == offsetof(TouchLayout, m_Phase));

// The three position fields are zeroed before anything can raise, so a failed call leaves them at
// zero; the record's other fields keep what the caller had in them.
void Input_GetTouch(TouchLayout* touch, int32_t index) {
    touch->m_Position = {0.0f, 0.0f};
    touch->m_RawPosition = {0.0f, 0.0f};
    touch->m_PositionDelta = {0.0f, 0.0f};
    // With two touches in the frame, indices 0 and 1 pass while 2 and -1 raise.
    if (index < 0 || index >= GetFrameTouchCount())
        RaiseOrvexException("Index out of bounds.");
    // The touch is fetched into a local first, so a failed fetch writes nothing to the caller's
    // record.
    ScriptTouch frameTouch{};
    if (!GetFrameTouch(index, frameTouch))
        RaiseOrvexException("Internal error.");
    // A raw copy over the whole record, zeroed fields included. It relies on the layouts asserted
    // above; a field added to only one of the structs would break it.
    std::memcpy(touch, &frameTouch, sizeof(frameTouch));
}

void Input_set_imeCompositionMode(int32_t mode) {
    if (InputManager* input = GetInputManager())
        input->SetIMECompositionMode(mode);
}

ManagedString* Input_get_compositionString() {
    const InputManager* input = GetInputManager();
    return NewManagedString(input != nullptr ? input->GetCompositionString() : EngineString());
}

void Input_INTERNAL_set_compositionCursorPos(const Vector2Layout* position) {
    // The position is read only when there is a manager to receive it.
    if (InputManager* input = GetInputManager())
        input->SetCompositionCursorPos({position->x, position->y});
}

// Each entry pairs a call's full name with its body; a new Input call needs its type in InputCalls
// and a line here.
void RegisterInputInternalCalls() {
    using C = InputCalls;
    RegisterInternalCall<C::GetKeyInt>("OrvexEngine.Input::GetKeyInt", &Input_GetKeyInt);
    RegisterInternalCall<C::GetKeyDownInt>("OrvexEngine.Input::GetKeyDownInt", &Input_GetKeyDownInt);
    RegisterInternalCall<C::GetKeyUpInt>("OrvexEngine.Input::GetKeyUpInt", &Input_GetKeyUpInt);
    RegisterInternalCall<C::GetAxis>("OrvexEngine.Input::GetAxis", &Input_GetAxis);
    RegisterInternalCall<C::GetAxisRaw>("OrvexEngine.Input::GetAxisRaw", &Input_GetAxisRaw);
    RegisterInternalCall<C::GetButtonDown>("OrvexEngine.Input::GetButtonDown", &Input_GetButtonDown);
    RegisterInternalCall<C::GetMouseButton>("OrvexEngine.Input::GetMouseButton", &Input_GetMouseButton);
    RegisterInternalCall<C::GetMouseButtonDown>("OrvexEngine.Input::GetMouseButtonDown",
                                                &Input_GetMouseButtonDown);
    RegisterInternalCall<C::GetMouseButtonUp>("OrvexEngine.Input::GetMouseButtonUp", &Input_GetMouseButtonUp);
    RegisterInternalCall<C::get_mousePosition>("OrvexEngine.Input::get_mousePosition",
                                               &Input_get_mousePosition);
    RegisterInternalCall<C::get_mouseScrollDelta>("OrvexEngine.Input::get_mouseScrollDelta",
                                                  &Input_get_mouseScrollDelta);
    RegisterInternalCall<C::get_inputString>("OrvexEngine.Input::get_inputString", &Input_get_inputString);
    RegisterInternalCall<C::get_touchCount>("OrvexEngine.Input::get_touchCount", &Input_get_touchCount);
    RegisterInternalCall<C::GetTouch>("OrvexEngine.Input::GetTouch", &Input_GetTouch);
    RegisterInternalCall<C::set_imeCompositionMode>("OrvexEngine.Input::set_imeCompositionMode",
                                                    &Input_set_imeCompositionMode);
    RegisterInternalCall<C::get_compositionString>("OrvexEngine.Input::get_compositionString",
                                                   &Input_get_compositionString);
    RegisterInternalCall<C::INTERNAL_set_compositionCursorPos>(
        "OrvexEngine.Input::INTERNAL_set_compositionCursorPos", &Input_INTERNAL_set_compositionCursorPos);
}

void InstallInputInternalCalls() {
    SetInternalCallClassRegistration("Input", &RegisterInputInternalCalls);
}

} // namespace Orvex
