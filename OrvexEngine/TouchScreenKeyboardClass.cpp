#include "OrvexEngine/TouchScreenKeyboardClass.h"

#include "OrvexEngine/EngineClassDefinition.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/InternalCallBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/KeyboardBindings.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kConstructor =
    kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;
constexpr uint32_t kFinalizer = kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature;

ManagedClass* g_KeyboardClass = nullptr;

struct TouchScreenKeyboardLayout : ManagedObject {
    void* m_Ptr;

    void Construct(ManagedString* text, int32_t keyboardType, bool autocorrection, bool multiline,
                   bool secure, bool alert, ManagedString* placeholder) {
        static InternalCallBinding binding(
            "OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_"
            "InternalConstructorHelper("
            "OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,"
            "System.String,System.String)");
        const TouchScreenKeyboard_InternalConstructorHelperArguments arguments = {
            static_cast<uint32_t>(keyboardType), autocorrection, multiline, secure, alert};
        binding.Get<void(ScriptingObject*, const TouchScreenKeyboard_InternalConstructorHelperArguments*,
                         ScriptingString*, ScriptingString*)>()(AsScripting(this), &arguments,
                                                                AsScripting(text), AsScripting(placeholder));
    }
    void Destroy() {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::Destroy()");
        binding.Get<void(ScriptingObject*)>()(AsScripting(this));
    }
    // Only the native keyboard goes; the one on the screen stays as it is.
    void Finalize() { Destroy(); }
    ManagedString* GetText() {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_text()");
        return reinterpret_cast<ManagedString*>(
            binding.Get<ScriptingString*(ScriptingObject*)>()(AsScripting(this)));
    }
    void SetText(ManagedString* text) {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::set_text(System.String)");
        binding.Get<void(ScriptingObject*, ScriptingString*)>()(AsScripting(this), AsScripting(text));
    }
    bool GetActive() {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_active()");
        return binding.Get<bool(ScriptingObject*)>()(AsScripting(this));
    }
    void SetActive(bool active) {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::set_active(System.Boolean)");
        binding.Get<void(ScriptingObject*, bool)>()(AsScripting(this), active);
    }
    bool GetDone() {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_done()");
        return binding.Get<bool(ScriptingObject*)>()(AsScripting(this));
    }
    bool GetWasCanceled() {
        static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::get_wasCanceled()");
        return binding.Get<bool(ScriptingObject*)>()(AsScripting(this));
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
    return Open(text, keyboardType, autocorrection, multiline, secure, false,
                reinterpret_cast<ManagedString*>(ScriptingStringNew("")));
}

TouchScreenKeyboardLayout* OpenPlain(ManagedString* text, int32_t keyboardType, bool autocorrection,
                                     bool multiline) {
    return OpenWithoutAlert(text, keyboardType, autocorrection, multiline, false);
}

void SetHideInput(bool hidden) {
    static InternalCallBinding binding("OrvexEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)");
    binding.Get<void(bool)>()(hidden);
}

bool GetIsSupported() {
    static InternalCallBinding binding("OrvexEngine.Application::get_platform()");
    const int32_t platform = binding.Get<int32_t()>()();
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
    keyboard->AddField("m_Ptr", &K::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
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
