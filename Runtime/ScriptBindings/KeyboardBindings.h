// Runtime/ScriptBindings/KeyboardBindings.h
// The native bodies of the scripts' TouchScreenKeyboard class: each script keyboard keeps its native
// KeyboardOnScreen in its first field, and reads the shared on-screen keyboard through it.
#pragma once
#include <cstdint>

namespace Orvex {

struct ScriptingObject;
struct ScriptingString;

// The settings a script keyboard is opened with, as the script side passes them.
struct TouchScreenKeyboard_InternalConstructorHelperArguments {
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// Opens the keyboard; any native keyboard the object held before is released.
void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(
    ScriptingObject* self, const TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
    ScriptingString* text, ScriptingString* placeholder);
// Releases the native keyboard; the keyboard on the screen stays as it is.
void TouchScreenKeyboard_Destroy(ScriptingObject* self);
// Without a native keyboard the text reads empty, the flags read false and the setters do nothing.
ScriptingString* TouchScreenKeyboard_get_text(ScriptingObject* self);
void TouchScreenKeyboard_set_text(ScriptingObject* self, ScriptingString* text);
void TouchScreenKeyboard_set_hideInput(bool hidden);
bool TouchScreenKeyboard_get_active(ScriptingObject* self);
void TouchScreenKeyboard_set_active(ScriptingObject* self, bool active);
bool TouchScreenKeyboard_get_done(ScriptingObject* self);
bool TouchScreenKeyboard_get_wasCanceled(ScriptingObject* self);

// The 9 calls, by their names without parameter lists.
void RegisterTouchScreenKeyboardInternalCalls();
// Makes RegisterTouchScreenKeyboardInternalCalls the registration of the class TouchScreenKeyboard;
// before the runtime starts.
void InstallTouchScreenKeyboardInternalCalls();

} // namespace Orvex
