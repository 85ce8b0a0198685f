#include "Runtime/ScriptBindings/InputBindings.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <string>

namespace Orvex {

namespace {

using KeyQuery = bool (InputManager::*)(int32_t) const;

// Before the project settings are loaded there is no input manager: nothing is held.
bool QueryKey(KeyQuery query, int64_t keyCode) {
    const InputManager* input = GetInputManager();
    if (input == nullptr || keyCode < 0 || keyCode >= kKeyCodeCount)
        return false;
    return (input->*query)(static_cast<int32_t>(keyCode));
}

bool QueryScriptKey(KeyQuery query, int32_t keyCode) {
    if (keyCode == kNoKey)
        return false;
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        RaiseOrvexException("Invalid KeyCode enum.");
    return QueryKey(query, keyCode);
}

// Wide, so that no button number overflows the key it reads.
bool QueryMouseButton(KeyQuery query, int32_t button) {
    return QueryKey(query, int64_t{kMouseButtonKeyBase} + button);
}

using AxisQuery = float (InputManager::*)(std::string_view) const;

float QueryAxis(AxisQuery query, ScriptingString* name) {
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return 0.0f;
    std::string text;
    ScriptingStringToUTF8(text, name);
    return (input->*query)(text);
}

ScriptingString* NewScriptingString(const EngineString& text) {
    return ScriptingStringNewLength(text.data(), text.size());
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

float Input_GetAxis(ScriptingString* name) {
    return QueryAxis(&InputManager::GetAxis, name);
}

float Input_GetAxisRaw(ScriptingString* name) {
    return QueryAxis(&InputManager::GetAxisRaw, name);
}

bool Input_GetButtonDown(ScriptingString* name) {
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return false;
    std::string text;
    ScriptingStringToUTF8(text, name);
    return input->GetButtonDown(text);
}

bool Input_GetMouseButton(int32_t button) {
    return QueryMouseButton(&InputManager::GetKey, button);
}

bool Input_GetMouseButtonDown(int32_t button) {
    return QueryMouseButton(&InputManager::GetKeyDown, button);
}

bool Input_GetMouseButtonUp(int32_t button) {
    return QueryMouseButton(&InputManager::GetKeyUp, button);
}

InputVector3 Input_get_mousePosition() {
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return {0.0f, 0.0f, 0.0f};
    return {input->GetMousePositionX(), input->GetMousePositionY(), 0.0f};
}

InputVector2 Input_get_mouseScrollDelta() {
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->GetScrollDelta() : InputVector2{0.0f, 0.0f};
}

ScriptingString* Input_get_inputString() {
    const InputManager* input = GetInputManager();
    return NewScriptingString(input != nullptr ? input->GetInputString() : EngineString());
}

int32_t Input_get_touchCount() {
    return GetFrameTouchCount();
}

void Input_GetTouch(ScriptTouch* touch, int32_t index) {
    touch->m_Position = {0.0f, 0.0f};
    touch->m_RawPosition = {0.0f, 0.0f};
    touch->m_PositionDelta = {0.0f, 0.0f};
    if (index < 0 || index >= GetFrameTouchCount())
        RaiseOrvexException("Index out of bounds.");
    if (!GetFrameTouch(index, *touch))
        RaiseOrvexException("Internal error.");
}

void Input_set_imeCompositionMode(int32_t mode) {
    if (InputManager* input = GetInputManager())
        input->SetIMECompositionMode(mode);
}

ScriptingString* Input_get_compositionString() {
    const InputManager* input = GetInputManager();
    return NewScriptingString(input != nullptr ? input->GetCompositionString() : EngineString());
}

void Input_INTERNAL_set_compositionCursorPos(const InputVector2* position) {
    if (InputManager* input = GetInputManager())
        input->SetCompositionCursorPos(*position);
}

void RegisterInputInternalCalls() {
    RegisterInternalCall("OrvexEngine.Input::GetKeyInt", &Input_GetKeyInt);
    RegisterInternalCall("OrvexEngine.Input::GetKeyDownInt", &Input_GetKeyDownInt);
    RegisterInternalCall("OrvexEngine.Input::GetKeyUpInt", &Input_GetKeyUpInt);
    RegisterInternalCall("OrvexEngine.Input::GetAxis", &Input_GetAxis);
    RegisterInternalCall("OrvexEngine.Input::GetAxisRaw", &Input_GetAxisRaw);
    RegisterInternalCall("OrvexEngine.Input::GetButtonDown", &Input_GetButtonDown);
    RegisterInternalCall("OrvexEngine.Input::GetMouseButton", &Input_GetMouseButton);
    RegisterInternalCall("OrvexEngine.Input::GetMouseButtonDown", &Input_GetMouseButtonDown);
    RegisterInternalCall("OrvexEngine.Input::GetMouseButtonUp", &Input_GetMouseButtonUp);
    RegisterInternalCall("OrvexEngine.Input::get_mousePosition", &Input_get_mousePosition);
    RegisterInternalCall("OrvexEngine.Input::get_mouseScrollDelta", &Input_get_mouseScrollDelta);
    RegisterInternalCall("OrvexEngine.Input::get_inputString", &Input_get_inputString);
    RegisterInternalCall("OrvexEngine.Input::get_touchCount", &Input_get_touchCount);
    RegisterInternalCall("OrvexEngine.Input::GetTouch", &Input_GetTouch);
    RegisterInternalCall("OrvexEngine.Input::set_imeCompositionMode", &Input_set_imeCompositionMode);
    RegisterInternalCall("OrvexEngine.Input::get_compositionString", &Input_get_compositionString);
    RegisterInternalCall("OrvexEngine.Input::INTERNAL_set_compositionCursorPos",
                         &Input_INTERNAL_set_compositionCursorPos);
}

void InstallInputInternalCalls() {
    SetInternalCallClassRegistration("Input", &RegisterInputInternalCalls);
}

} // namespace Orvex
