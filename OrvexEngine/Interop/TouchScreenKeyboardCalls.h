// OrvexEngine/Interop/TouchScreenKeyboardCalls.h
#pragma once
// The function types of OrvexEngine.TouchScreenKeyboard's internal calls; a script keyboard keeps
// its native keyboard in m_Ptr.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedString;

// The receiver comes first in each call but set_hideInput, which acts on no particular keyboard.
// The constructor helper gets its options as one struct by pointer, matching the by-reference
// parameter in the script signature, while the two strings stay separate arguments. Destroy takes
// the script object, not the bare native pointer.
struct TouchScreenKeyboardCalls {
    using TouchScreenKeyboard_InternalConstructorHelper = void(NativePointerLayout* self,
                                                               const KeyboardOpeningLayout* arguments,
                                                               ManagedString* text,
                                                               ManagedString* placeholder);
    using Destroy = void(NativePointerLayout* self);
    using get_text = ManagedString*(NativePointerLayout* self);
    using set_text = void(NativePointerLayout* self, ManagedString* text);
    using set_hideInput = void(bool hidden);
    using get_active = bool(NativePointerLayout* self);
    using set_active = void(NativePointerLayout* self, bool active);
    using get_done = bool(NativePointerLayout* self);
    using get_wasCanceled = bool(NativePointerLayout* self);
};

} // namespace Orvex
