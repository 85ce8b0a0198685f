// Runtime/ScriptBindings/KeyboardBindings.cpp
#include "Runtime/ScriptBindings/KeyboardBindings.h"

#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Platform/KeyboardOnScreen.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

// The script object's first field holds the native keyboard's address.
KeyboardOnScreen* GetNativeKeyboard(ScriptingObject* self) {
    KeyboardOnScreen* keyboard = nullptr;
    if (self != nullptr)
        std::memcpy(&keyboard, reinterpret_cast<const char*>(self) + kManagedObjectHeaderSize,
                    sizeof(keyboard));
    return keyboard;
}

void SetNativeKeyboard(ScriptingObject* self, KeyboardOnScreen* keyboard) {
    std::memcpy(reinterpret_cast<char*>(self) + kManagedObjectHeaderSize, &keyboard, sizeof(keyboard));
}

} // namespace

void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(
    ScriptingObject* self, const TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
    ScriptingString* text, ScriptingString* placeholder) {
    if (self == nullptr || arguments == nullptr)
        return;
    std::string textUTF8;
    std::string placeholderUTF8;
    ScriptingStringToUTF8(textUTF8, text);
    ScriptingStringToUTF8(placeholderUTF8, placeholder);
    delete GetNativeKeyboard(self);
    SetNativeKeyboard(
        self, new KeyboardOnScreen(textUTF8.c_str(), static_cast<int32_t>(arguments->keyboardType),
                                   arguments->autocorrection != 0, arguments->multiline != 0,
                                   arguments->secure != 0, arguments->alert != 0, placeholderUTF8.c_str()));
}

void TouchScreenKeyboard_Destroy(ScriptingObject* self) {
    if (KeyboardOnScreen* keyboard = GetNativeKeyboard(self)) {
        delete keyboard;
        SetNativeKeyboard(self, nullptr);
    }
}

ScriptingString* TouchScreenKeyboard_get_text(ScriptingObject* self) {
    if (GetNativeKeyboard(self) == nullptr)
        return ScriptingStringNew("");
    const std::string text = KeyboardOnScreen::GetText();
    return ScriptingStringNewLength(text.data(), text.size());
}

void TouchScreenKeyboard_set_text(ScriptingObject* self, ScriptingString* text) {
    if (GetNativeKeyboard(self) == nullptr)
        return;
    std::string textUTF8;
    ScriptingStringToUTF8(textUTF8, text);
    KeyboardOnScreen::SetText(textUTF8.c_str());
}

void TouchScreenKeyboard_set_hideInput(bool hidden) {
    KeyboardOnScreen::SetInputHidden(hidden);
}

bool TouchScreenKeyboard_get_active(ScriptingObject* self) {
    return GetNativeKeyboard(self) != nullptr && KeyboardOnScreen::IsActive();
}

void TouchScreenKeyboard_set_active(ScriptingObject* self, bool active) {
    if (KeyboardOnScreen* keyboard = GetNativeKeyboard(self))
        keyboard->SetActive(active);
}

bool TouchScreenKeyboard_get_done(ScriptingObject* self) {
    return GetNativeKeyboard(self) != nullptr && KeyboardOnScreen::IsDone();
}

bool TouchScreenKeyboard_get_wasCanceled(ScriptingObject* self) {
    return GetNativeKeyboard(self) != nullptr && KeyboardOnScreen::WasCanceled();
}

void RegisterTouchScreenKeyboardInternalCalls() {
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                         &TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::Destroy", &TouchScreenKeyboard_Destroy);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_text", &TouchScreenKeyboard_get_text);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_text", &TouchScreenKeyboard_set_text);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_hideInput",
                         &TouchScreenKeyboard_set_hideInput);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_active", &TouchScreenKeyboard_get_active);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_active", &TouchScreenKeyboard_set_active);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_done", &TouchScreenKeyboard_get_done);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_wasCanceled",
                         &TouchScreenKeyboard_get_wasCanceled);
}

void InstallTouchScreenKeyboardInternalCalls() {
    SetInternalCallClassRegistration("TouchScreenKeyboard", &RegisterTouchScreenKeyboardInternalCalls);
}

} // namespace Orvex
