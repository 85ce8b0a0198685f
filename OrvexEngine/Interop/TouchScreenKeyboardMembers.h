// OrvexEngine/Interop/TouchScreenKeyboardMembers.h
#pragma once
// The bodies of OrvexEngine.TouchScreenKeyboard's methods: what the engine assembly registers for
// each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/ApplicationCalls.h"
#include "OrvexEngine/Interop/TouchScreenKeyboardCalls.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;

// Adds no instance fields to NativePointerLayout, so the native pointer stays where the calls
// expect it. The instance methods hand this object to the native call, while Open allocates and
// constructs in one step.
struct TouchScreenKeyboardLayout : NativePointerLayout {
    // The class the assembly defines, which Open makes its keyboards of.
    static inline ManagedClass* s_Class = nullptr;

    // Runs on an object that is already allocated. The native helper receives this object itself,
    // which lets it record the native keyboard there.
    void Construct(ManagedString* text, int32_t keyboardType, bool autocorrection, bool multiline,
                   bool secure, bool alert, ManagedString* placeholder) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_"
            "InternalConstructorHelper("
            "OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,"
            "System.String,System.String)");
        // The cast is needed because brace initialisation refuses an implicit int32_t to uint32_t
        // conversion. It keeps the bits, so -1 would become 4294967295. The order of the values
        // has to follow the struct's fields, as four of them are bools and a swap would compile.
        const KeyboardOpeningLayout arguments = {static_cast<uint32_t>(keyboardType), autocorrection,
                                                 multiline, secure, alert};
        // The options live on this stack frame, so their address is good only until the call
        // returns.
        binding.Get<TouchScreenKeyboardCalls::TouchScreenKeyboard_InternalConstructorHelper>()(
            this, &arguments, text, placeholder);
    }
    // Finalize goes through here as well, so an explicit destroy and a collected keyboard take the
    // same native path.
    void Destroy() {
        static ManagedInternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::Destroy()");
        binding.Get<TouchScreenKeyboardCalls::Destroy>()(this);
    }
    // Only the native keyboard goes; the one on the screen stays as it is.
    void Finalize() { Destroy(); }
    ManagedString* GetText() {
        static ManagedInternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_text()");
        return binding.Get<TouchScreenKeyboardCalls::get_text>()(this);
    }
    void SetText(ManagedString* text) {
        static ManagedInternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::set_text(System.String)");
        binding.Get<TouchScreenKeyboardCalls::set_text>()(this, text);
    }
    bool GetActive() {
        static ManagedInternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_active()");
        return binding.Get<TouchScreenKeyboardCalls::get_active>()(this);
    }
    void SetActive(bool active) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.TouchScreenKeyboard::set_active(System.Boolean)");
        binding.Get<TouchScreenKeyboardCalls::set_active>()(this, active);
    }
    bool GetDone() {
        static ManagedInternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_done()");
        return binding.Get<TouchScreenKeyboardCalls::get_done>()(this);
    }
    bool GetWasCanceled() {
        static ManagedInternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_wasCanceled()");
        return binding.Get<TouchScreenKeyboardCalls::get_wasCanceled>()(this);
    }

    // The full form, which the shorter overloads end in; a change to how keyboards are made
    // belongs here.
    static TouchScreenKeyboardLayout* Open(ManagedString* text, int32_t keyboardType, bool autocorrection,
                                           bool multiline, bool secure, bool alert,
                                           ManagedString* placeholder) {
        // s_Class starts as null and has to be set before the first Open, since the new object is
        // made from it. Construction follows allocation because the helper needs the object to
        // write to.
        auto* keyboard = static_cast<TouchScreenKeyboardLayout*>(ManagedHeap::NewObject(s_Class));
        keyboard->Construct(text, keyboardType, autocorrection, multiline, secure, alert, placeholder);
        return keyboard;
    }

    // Fills in alert as false and makes a new placeholder string on each call.
    static TouchScreenKeyboardLayout* OpenWithoutAlert(ManagedString* text, int32_t keyboardType,
                                                       bool autocorrection, bool multiline, bool secure) {
        return Open(text, keyboardType, autocorrection, multiline, secure, false, ManagedStringFromUTF8(""));
    }

    // Fills in secure as false, then goes through OpenWithoutAlert to Open, so one plain call
    // passes through three methods.
    static TouchScreenKeyboardLayout* OpenPlain(ManagedString* text, int32_t keyboardType,
                                                bool autocorrection, bool multiline) {
        return OpenWithoutAlert(text, keyboardType, autocorrection, multiline, false);
    }

    // Static, as the setting goes to the native side without a keyboard object.
    static void SetHideInput(bool hidden) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)");
        binding.Get<TouchScreenKeyboardCalls::set_hideInput>()(hidden);
    }

    // Decides from the platform number alone and asks no keyboard call, so it can be used before
    // any keyboard is opened.
    static bool GetIsSupported() {
        static ManagedInternalCallBinding binding("OrvexEngine.Application::get_platform()");
        const int32_t platform = binding.Get<ApplicationCalls::get_platform>()();
        // An exact list and not a range: 11 gives true, while 9, 10 and 12 give false. A new
        // platform stays unsupported until its number is added.
        return platform == 8 || platform == 11 || platform == 21 || platform == 22 || platform == 23;
    }
};

} // namespace Orvex
