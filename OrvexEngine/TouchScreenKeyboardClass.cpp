#include "OrvexEngine/TouchScreenKeyboardClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ApplicationCalls.h"
#include "OrvexEngine/Interop/TouchScreenKeyboardCalls.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kFinalizer = kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature;

ManagedClass* g_KeyboardClass = nullptr;

struct TouchScreenKeyboardLayout : NativePointerLayout {
    void Construct(ManagedString* text, int32_t keyboardType, bool autocorrection, bool multiline,
                   bool secure, bool alert, ManagedString* placeholder) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_"
            "InternalConstructorHelper("
            "OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,"
            "System.String,System.String)");
        const KeyboardOpeningLayout arguments = {static_cast<uint32_t>(keyboardType), autocorrection,
                                                 multiline, secure, alert};
        binding.Get<TouchScreenKeyboardCalls::TouchScreenKeyboard_InternalConstructorHelper>()(
            this, &arguments, text, placeholder);
    }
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
};

TouchScreenKeyboardLayout* Open(ManagedString* text, int32_t keyboardType, bool autocorrection,
                                bool multiline, bool secure, bool alert, ManagedString* placeholder) {
    auto* keyboard = static_cast<TouchScreenKeyboardLayout*>(ManagedHeap::NewObject(g_KeyboardClass));
    keyboard->Construct(text, keyboardType, autocorrection, multiline, secure, alert, placeholder);
    return keyboard;
}

TouchScreenKeyboardLayout* OpenWithoutAlert(ManagedString* text, int32_t keyboardType, bool autocorrection,
                                            bool multiline, bool secure) {
    return Open(text, keyboardType, autocorrection, multiline, secure, false, ManagedStringFromUTF8(""));
}

TouchScreenKeyboardLayout* OpenPlain(ManagedString* text, int32_t keyboardType, bool autocorrection,
                                     bool multiline) {
    return OpenWithoutAlert(text, keyboardType, autocorrection, multiline, false);
}

void SetHideInput(bool hidden) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)");
    binding.Get<TouchScreenKeyboardCalls::set_hideInput>()(hidden);
}

bool GetIsSupported() {
    static ManagedInternalCallBinding binding("OrvexEngine.Application::get_platform()");
    const int32_t platform = binding.Get<ApplicationCalls::get_platform>()();
    return platform == 8 || platform == 11 || platform == 21 || platform == 22 || platform == 23;
}

} // namespace

void DefineTouchScreenKeyboardClass(ManagedImage& image) {
    using K = TouchScreenKeyboardLayout;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* type =
        image.DefineEnum(kNamespace, "TouchScreenKeyboardType", GetCoreClass(kCoreInt32), kManagedTypePublic)
            ->GetType();
    ManagedClass* keyboard =
        image.DefineClass<K>(kNamespace, "TouchScreenKeyboard", GetCoreClass(kCoreObject),
                             kManagedTypePublic | kManagedTypeSealed);
    keyboard->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    g_KeyboardClass = keyboard;
    const ManagedType* self = keyboard->GetType();

    DefineManagedMethod<&K::Construct>(*keyboard, ".ctor", kConstructor, none,
                                       {string, type, boolean, boolean, boolean, boolean, string});
    DefineManagedMethod<&K::Destroy>(*keyboard, "Destroy", kManagedMethodPrivate, none, {});
    DefineManagedMethod<&K::Finalize>(*keyboard, "Finalize", kFinalizer, none, {});
    DefineManagedMethod<&Open>(*keyboard, "Open", kStaticMethod, self,
                               {string, type, boolean, boolean, boolean, boolean, string});
    DefineManagedMethod<&OpenWithoutAlert>(*keyboard, "Open", kStaticMethod, self,
                                           {string, type, boolean, boolean, boolean});
    DefineManagedMethod<&OpenPlain>(*keyboard, "Open", kStaticMethod, self, {string, type, boolean, boolean});
    DefineManagedMethod<&K::GetText>(*keyboard, "get_text", kPublicMethod, string, {});
    DefineManagedMethod<&K::SetText>(*keyboard, "set_text", kPublicMethod, none, {string});
    DefineManagedMethod<&SetHideInput>(*keyboard, "set_hideInput", kStaticMethod, none, {boolean});
    DefineManagedMethod<&K::GetActive>(*keyboard, "get_active", kPublicMethod, boolean, {});
    DefineManagedMethod<&K::SetActive>(*keyboard, "set_active", kPublicMethod, none, {boolean});
    DefineManagedMethod<&K::GetDone>(*keyboard, "get_done", kPublicMethod, boolean, {});
    DefineManagedMethod<&K::GetWasCanceled>(*keyboard, "get_wasCanceled", kPublicMethod, boolean, {});
    DefineManagedMethod<&GetIsSupported>(*keyboard, "get_isSupported", kStaticMethod, boolean, {});
}

} // namespace Orvex
