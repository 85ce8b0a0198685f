// OrvexEngine/TimeClasses.cpp
#include "OrvexEngine/TimeClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/PlayerPrefsMembers.h"
#include "OrvexEngine/Interop/TimeMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>

namespace Orvex {
namespace {
namespace TimeDefinition {

using namespace EngineAssemblyDefinition;

// Registers the clock members as static properties on a class derived from Object. The C++
// function is the template argument, and the managed name, flags, return type and parameter list
// are written out beside it, so a change to a bound function's signature needs the same change
// here. The time scale is the one value with a setter; the rest are read-only to scripts.
void DefineTimeClass(ManagedImage& image) {
    using T = TimeMembers;
    const ManagedType* single = GetCoreType(kCoreSingle);
    ManagedClass* time = DefineClass(image, "Time", GetCoreClass(kCoreObject));
    DefineManagedMethod<&T::GetTime>(*time, "get_time", kStaticProperty, single, {});
    DefineManagedMethod<&T::GetDeltaTime>(*time, "get_deltaTime", kStaticProperty, single, {});
    DefineManagedMethod<&T::GetSmoothDeltaTime>(*time, "get_smoothDeltaTime", kStaticProperty, single, {});
    DefineManagedMethod<&T::GetFixedDeltaTime>(*time, "get_fixedDeltaTime", kStaticProperty, single, {});
    DefineManagedMethod<&T::GetUnscaledTime>(*time, "get_unscaledTime", kStaticProperty, single, {});
    DefineManagedMethod<&T::GetUnscaledDeltaTime>(*time, "get_unscaledDeltaTime", kStaticProperty, single,
                                                  {});
    DefineManagedMethod<&T::GetTimeScale>(*time, "get_timeScale", kStaticProperty, single, {});
    DefineManagedMethod<&T::SetTimeScale>(*time, "set_timeScale", kStaticProperty, GetCoreType(kCoreVoid),
                                          {single});
    // The frame count is a whole number, so this getter returns Int32 while the other getters in
    // the class return Single.
    DefineManagedMethod<&T::GetFrameCount>(*time, "get_frameCount", kStaticProperty, GetCoreType(kCoreInt32),
                                           {});
    DefineManagedMethod<&T::GetRealtimeSinceStartup>(*time, "get_realtimeSinceStartup", kStaticProperty,
                                                     single, {});
}

// Registers each store twice: a private TrySet form that returns a Boolean, and a public form that
// returns nothing. Scripts see only the public three, so a refusal can reach them only as an
// exception, not as a result they might ignore.
void DefinePreferenceSetters(ManagedClass& prefs) {
    using P = PlayerPrefsMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&P::TrySetInt>(prefs, "TrySetInt", kPrivateStatic, boolean, {string, integer});
    DefineManagedMethod<&P::TrySetFloat>(prefs, "TrySetFloat", kPrivateStatic, boolean, {string, single});
    DefineManagedMethod<&P::TrySetSetString>(prefs, "TrySetSetString", kPrivateStatic, boolean,
                                             {string, string});
    DefineManagedMethod<&P::SetInt>(prefs, "SetInt", kStaticMethod, none, {string, integer});
    DefineManagedMethod<&P::SetFloat>(prefs, "SetFloat", kStaticMethod, none, {string, single});
    DefineManagedMethod<&P::SetString>(prefs, "SetString", kStaticMethod, none, {string, string});
}

// Registers the readers and the key upkeep. Each Get name has two overloads that managed code
// tells apart by parameter list alone: GetInt("lives", 3) binds to GetIntOr with the caller's
// fallback, while GetInt("lives") binds to GetInt. The C++ functions carry different names so that
// the template argument picks one without a cast.
void DefinePreferenceQueries(ManagedClass& prefs) {
    using P = PlayerPrefsMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&P::GetIntOr>(prefs, "GetInt", kStaticMethod, integer, {string, integer});
    DefineManagedMethod<&P::GetInt>(prefs, "GetInt", kStaticMethod, integer, {string});
    DefineManagedMethod<&P::GetFloatOr>(prefs, "GetFloat", kStaticMethod, single, {string, single});
    DefineManagedMethod<&P::GetFloat>(prefs, "GetFloat", kStaticMethod, single, {string});
    DefineManagedMethod<&P::GetStringOr>(prefs, "GetString", kStaticMethod, string, {string, string});
    DefineManagedMethod<&P::GetString>(prefs, "GetString", kStaticMethod, string, {string});
    DefineManagedMethod<&P::HasKey>(prefs, "HasKey", kStaticMethod, GetCoreType(kCoreBoolean), {string});
    DefineManagedMethod<&P::DeleteKey>(prefs, "DeleteKey", kStaticMethod, none, {string});
    DefineManagedMethod<&P::Save>(prefs, "Save", kStaticMethod, none, {});
}

void DefinePlayerPrefsException(ManagedImage& image) {
    // Instances take the native layout of ManagedException, as the class derives from the core
    // Exception and must hold its fields.
    ManagedClass* exception =
        DefineClass<ManagedException>(image, "PlayerPrefsException", GetCoreClass(kCoreException));
    DefineManagedMethod<&PlayerPrefsExceptionMembers::Construct>(
        *exception, ".ctor", kConstructor, GetCoreType(kCoreVoid), {GetCoreType(kCoreString)});
    // Shares the class with PlayerPrefsMembers through a static pointer. It has to be set before a
    // script stores a preference that may be refused.
    PlayerPrefsMembers::s_ExceptionClass = exception;
}

} // namespace TimeDefinition
} // namespace

void DefineTimeClasses(ManagedImage& image) {
    using namespace TimeDefinition;
    DefineTimeClass(image);
    // Both helpers below add to this one class, so it is defined once here and passed to them by
    // reference.
    ManagedClass* prefs = DefineClass(image, "PlayerPrefs", GetCoreClass(kCoreObject));
    DefinePreferenceSetters(*prefs);
    DefinePreferenceQueries(*prefs);
    // The exception class can come last because registering the setters only binds functions; none
    // of their signatures names it.
    DefinePlayerPrefsException(image);
}

} // namespace Orvex
