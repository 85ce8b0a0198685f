// Runtime/ScriptBindings/KeyboardBindings.h
// The native bodies of the scripts' TouchScreenKeyboard class: each script keyboard keeps its native
// KeyboardOnScreen in m_Ptr, and reads the shared on-screen keyboard through it.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedString;

// Opens the keyboard; any native keyboard the object held before is released.
void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(NativePointerLayout* self,
                                                                       const KeyboardOpeningLayout* arguments,
                                                                       ManagedString* text,
                                                                       ManagedString* placeholder);
// Releases the native keyboard; the keyboard on the screen stays as it is.
void TouchScreenKeyboard_Destroy(NativePointerLayout* self);
// Without a native keyboard the text reads empty, the flags read false and the setters do nothing.
ManagedString* TouchScreenKeyboard_get_text(NativePointerLayout* self);
void TouchScreenKeyboard_set_text(NativePointerLayout* self, ManagedString* text);
void TouchScreenKeyboard_set_hideInput(bool hidden);
bool TouchScreenKeyboard_get_active(NativePointerLayout* self);
void TouchScreenKeyboard_set_active(NativePointerLayout* self, bool active);
bool TouchScreenKeyboard_get_done(NativePointerLayout* self);
bool TouchScreenKeyboard_get_wasCanceled(NativePointerLayout* self);

// The 9 calls, by their names without parameter lists.
void RegisterTouchScreenKeyboardInternalCalls();
// Makes RegisterTouchScreenKeyboardInternalCalls the registration of the class TouchScreenKeyboard;
// before the runtime starts.
void InstallTouchScreenKeyboardInternalCalls();

} // namespace Orvex
