/*
 * Registers the on-screen keyboard class with the managed runtime, so that scripts can open a
 * keyboard, read and change its text and ask for its state. A single function defines the type
 * enumeration first, then the sealed class with its native pointer field, and last the members,
 * whose signatures use both types. The class is also stored in the layout's static pointer, which
 * native code can use once this function has run.
 */
#include "OrvexEngine/TouchScreenKeyboardClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/TouchScreenKeyboardMembers.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;


} // namespace

void DefineTouchScreenKeyboardClass(ManagedImage& image) {
    using K = TouchScreenKeyboardLayout;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    // Defined ahead of the keyboard because the constructor and the Open overloads take this type
    // as their second parameter.
    const ManagedType* type =
        image.DefineEnum(kNamespace, "TouchScreenKeyboardType", GetCoreClass(kCoreInt32), kManagedTypePublic)
            ->GetType();
    ManagedClass* keyboard =
        image.DefineClass<K>(kNamespace, "TouchScreenKeyboard", GetCoreClass(kCoreObject),
                             kManagedTypePublic | kManagedTypeSealed);
    keyboard->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    // Set before any member is bound, so the layout's functions have their class by the time a
    // script can call them.
    K::s_Class = keyboard;
    const ManagedType* self = keyboard->GetType();

    DefineManagedMethod<&K::Construct>(*keyboard, ".ctor", kConstructor, none,
                                       {string, type, boolean, boolean, boolean, boolean, string});
    DefineManagedMethod<&K::Destroy>(*keyboard, "Destroy", kManagedMethodPrivate, none, {});
    // The explicit link to Object's Finalize makes this an override, so finalization through the
    // base method reaches it.
    DefineManagedMethod<&K::Finalize>(*keyboard, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&K::Open>(*keyboard, "Open", kStaticMethod, self,
                                  {string, type, boolean, boolean, boolean, boolean, string});
    // The three Open overloads differ in parameter count: seven for the full form, five here and
    // four for the plain one.
    DefineManagedMethod<&K::OpenWithoutAlert>(*keyboard, "Open", kStaticMethod, self,
                                              {string, type, boolean, boolean, boolean});
    DefineManagedMethod<&K::OpenPlain>(*keyboard, "Open", kStaticMethod, self,
                                       {string, type, boolean, boolean});
    DefineManagedMethod<&K::GetText>(*keyboard, "get_text", kPublicMethod, string, {});
    DefineManagedMethod<&K::SetText>(*keyboard, "set_text", kPublicMethod, none, {string});
    // Static, unlike the text and active setters: hiding the input field is not tied to one
    // keyboard object.
    DefineManagedMethod<&K::SetHideInput>(*keyboard, "set_hideInput", kStaticMethod, none, {boolean});
    DefineManagedMethod<&K::GetActive>(*keyboard, "get_active", kPublicMethod, boolean, {});
    DefineManagedMethod<&K::SetActive>(*keyboard, "set_active", kPublicMethod, none, {boolean});
    DefineManagedMethod<&K::GetDone>(*keyboard, "get_done", kPublicMethod, boolean, {});
    DefineManagedMethod<&K::GetWasCanceled>(*keyboard, "get_wasCanceled", kPublicMethod, boolean, {});
    DefineManagedMethod<&K::GetIsSupported>(*keyboard, "get_isSupported", kStaticMethod, boolean, {});
}

} // namespace Orvex
