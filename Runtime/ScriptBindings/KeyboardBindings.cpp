// Runtime/ScriptBindings/KeyboardBindings.cpp
#include "Runtime/ScriptBindings/KeyboardBindings.h"

#include "OrvexEngine/Interop/TouchScreenKeyboardCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// Folds two cases into one null: no wrapper at all, and a wrapper that has no keyboard, either not
// yet or no longer. The other bodies test only this result.
KeyboardOnScreen* GetNativeKeyboard(const NativePointerLayout* self) {
    return self != nullptr ? static_cast<KeyboardOnScreen*>(self->m_Ptr) : nullptr;
}

// Only stores the pointer. It neither deletes the previous keyboard nor tests self, so callers
// must have done both.
void SetNativeKeyboard(NativePointerLayout* self, KeyboardOnScreen* keyboard) {
    self->m_Ptr = keyboard;
}

std::string ToUTF8(ManagedString* text) {
    std::string bytes;
    ScriptingStringToUTF8(bytes, AsScripting(text));
    return bytes;
}

} // namespace

void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(NativePointerLayout* self,
                                                                       const KeyboardOpeningLayout* arguments,
                                                                       ManagedString* text,
                                                                       ManagedString* placeholder) {
    // Checked before any work, so a call without a wrapper or arguments leaves an existing
    // keyboard alone.
    if (self == nullptr || arguments == nullptr)
        return;
    // Both texts are converted into locals before the old keyboard goes, and they stay alive while
    // the constructor reads their characters.
    const std::string textUTF8 = ToUTF8(text);
    const std::string placeholderUTF8 = ToUTF8(placeholder);
    // The wrapper owns its keyboard, so constructing again must release the earlier one or it
    // would leak. On first construction this deletes null, which does nothing.
    delete GetNativeKeyboard(self);
    // The layout carries its flags as numbers, and any non-zero value counts as true.
    SetNativeKeyboard(
        self, new KeyboardOnScreen(textUTF8.c_str(), static_cast<int32_t>(arguments->keyboardType),
                                   arguments->autocorrection != 0, arguments->multiline != 0,
                                   arguments->secure != 0, arguments->alert != 0, placeholderUTF8.c_str()));
}

void TouchScreenKeyboard_Destroy(NativePointerLayout* self) {
    if (KeyboardOnScreen* keyboard = GetNativeKeyboard(self)) {
        delete keyboard;
        // Clearing the pointer makes a second Destroy do nothing and lets the getters see that the
        // keyboard is gone.
        SetNativeKeyboard(self, nullptr);
    }
}

// The text is read through a static function, not from this wrapper's keyboard object; the wrapper
// only decides whether there is an answer. Two wrappers that both hold a keyboard therefore read
// the same text.
ManagedString* TouchScreenKeyboard_get_text(NativePointerLayout* self) {
    if (GetNativeKeyboard(self) == nullptr)
        return AsManaged(ScriptingStringNew(""));
    const std::string text = KeyboardOnScreen::GetText();
    return AsManaged(ScriptingStringNewLength(text.data(), text.size()));
}

void TouchScreenKeyboard_set_text(NativePointerLayout* self, ManagedString* text) {
    // A wrapper whose keyboard was destroyed must not change the shared text.
    if (GetNativeKeyboard(self) == nullptr)
        return;
    KeyboardOnScreen::SetText(ToUTF8(text).c_str());
}

// Takes no wrapper: the setting belongs to the keyboard class as a whole and can be made before
// any keyboard exists.
void TouchScreenKeyboard_set_hideInput(bool hidden) {
    KeyboardOnScreen::SetInputHidden(hidden);
}

bool TouchScreenKeyboard_get_active(NativePointerLayout* self) {
    // The wrapper is tested first, so a destroyed keyboard reports inactive whatever the shared
    // state says.
    return GetNativeKeyboard(self) != nullptr && KeyboardOnScreen::IsActive();
}

// Unlike the state getters, this acts on the wrapper's own keyboard object; without one the
// request is dropped.
void TouchScreenKeyboard_set_active(NativePointerLayout* self, bool active) {
    if (KeyboardOnScreen* keyboard = GetNativeKeyboard(self))
        keyboard->SetActive(active);
}

// A wrapper without a keyboard answers false, so a script waiting for done after Destroy would
// wait for ever.
bool TouchScreenKeyboard_get_done(NativePointerLayout* self) {
    return GetNativeKeyboard(self) != nullptr && KeyboardOnScreen::IsDone();
}

// False covers both "not cancelled" and "no keyboard"; this call alone cannot tell them apart.
bool TouchScreenKeyboard_get_wasCanceled(NativePointerLayout* self) {
    return GetNativeKeyboard(self) != nullptr && KeyboardOnScreen::WasCanceled();
}

// The constructor helper carries the class name twice, once as class and once as the start of the
// method's own name; both parts belong to the registered name.
void RegisterTouchScreenKeyboardInternalCalls() {
    using C = TouchScreenKeyboardCalls;
    RegisterInternalCall<C::TouchScreenKeyboard_InternalConstructorHelper>(
        "OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
        &TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper);
    RegisterInternalCall<C::Destroy>("OrvexEngine.TouchScreenKeyboard::Destroy",
                                     &TouchScreenKeyboard_Destroy);
    RegisterInternalCall<C::get_text>("OrvexEngine.TouchScreenKeyboard::get_text",
                                      &TouchScreenKeyboard_get_text);
    RegisterInternalCall<C::set_text>("OrvexEngine.TouchScreenKeyboard::set_text",
                                      &TouchScreenKeyboard_set_text);
    RegisterInternalCall<C::set_hideInput>("OrvexEngine.TouchScreenKeyboard::set_hideInput",
                                           &TouchScreenKeyboard_set_hideInput);
    RegisterInternalCall<C::get_active>("OrvexEngine.TouchScreenKeyboard::get_active",
                                        &TouchScreenKeyboard_get_active);
    RegisterInternalCall<C::set_active>("OrvexEngine.TouchScreenKeyboard::set_active",
                                        &TouchScreenKeyboard_set_active);
    RegisterInternalCall<C::get_done>("OrvexEngine.TouchScreenKeyboard::get_done",
                                      &TouchScreenKeyboard_get_done);
    RegisterInternalCall<C::get_wasCanceled>("OrvexEngine.TouchScreenKeyboard::get_wasCanceled",
                                             &TouchScreenKeyboard_get_wasCanceled);
}

// The class name must match the one inside the registered call names.
void InstallTouchScreenKeyboardInternalCalls() {
    SetInternalCallClassRegistration("TouchScreenKeyboard", &RegisterTouchScreenKeyboardInternalCalls);
}

} // namespace Orvex
