// OrvexEngine/TimeClasses.cpp
#include "OrvexEngine/TimeClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/PlayerPrefsCalls.h"
#include "OrvexEngine/Interop/TimeCalls.h"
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

ManagedClass* g_PlayerPrefsException = nullptr;

struct TimeMembers {
    static float GetTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_time()");
        return binding.Get<TimeCalls::get_time>()();
    }
    static float GetDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_deltaTime()");
        return binding.Get<TimeCalls::get_deltaTime>()();
    }
    static float GetSmoothDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_smoothDeltaTime()");
        return binding.Get<TimeCalls::get_smoothDeltaTime>()();
    }
    static float GetFixedDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_fixedDeltaTime()");
        return binding.Get<TimeCalls::get_fixedDeltaTime>()();
    }
    static float GetUnscaledTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_unscaledTime()");
        return binding.Get<TimeCalls::get_unscaledTime>()();
    }
    static float GetUnscaledDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_unscaledDeltaTime()");
        return binding.Get<TimeCalls::get_unscaledDeltaTime>()();
    }
    static float GetTimeScale() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_timeScale()");
        return binding.Get<TimeCalls::get_timeScale>()();
    }
    static void SetTimeScale(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::set_timeScale(System.Single)");
        binding.Get<TimeCalls::set_timeScale>()(value);
    }
    static int32_t GetFrameCount() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_frameCount()");
        return binding.Get<TimeCalls::get_frameCount>()();
    }
    static float GetRealtimeSinceStartup() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_realtimeSinceStartup()");
        return binding.Get<TimeCalls::get_realtimeSinceStartup>()();
    }
};

void RequireStored(bool stored) {
    if (!stored)
        RaiseManagedException(ManagedException::New(
            g_PlayerPrefsException, ManagedStringFromUTF8("Could not store preference value"), nullptr));
}

struct PlayerPrefsMembers {
    static bool TrySetInt(ManagedString* key, int32_t value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)");
        return binding.Get<PlayerPrefsCalls::TrySetInt>()(key, value);
    }
    static bool TrySetFloat(ManagedString* key, float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)");
        return binding.Get<PlayerPrefsCalls::TrySetFloat>()(key, value);
    }
    static bool TrySetSetString(ManagedString* key, ManagedString* value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::TrySetSetString(System.String,System.String)");
        return binding.Get<PlayerPrefsCalls::TrySetSetString>()(key, value);
    }
    static void SetInt(ManagedString* key, int32_t value) { RequireStored(TrySetInt(key, value)); }
    static void SetFloat(ManagedString* key, float value) { RequireStored(TrySetFloat(key, value)); }
    static void SetString(ManagedString* key, ManagedString* value) {
        RequireStored(TrySetSetString(key, value));
    }
    static int32_t GetIntOr(ManagedString* key, int32_t defaultValue) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::GetInt(System.String,System.Int32)");
        return binding.Get<PlayerPrefsCalls::GetInt>()(key, defaultValue);
    }
    static int32_t GetInt(ManagedString* key) { return GetIntOr(key, 0); }
    static float GetFloatOr(ManagedString* key, float defaultValue) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::GetFloat(System.String,System.Single)");
        return binding.Get<PlayerPrefsCalls::GetFloat>()(key, defaultValue);
    }
    static float GetFloat(ManagedString* key) { return GetFloatOr(key, 0.0f); }
    static ManagedString* GetStringOr(ManagedString* key, ManagedString* defaultValue) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::GetString(System.String,System.String)");
        return binding.Get<PlayerPrefsCalls::GetString>()(key, defaultValue);
    }
    static ManagedString* GetString(ManagedString* key) {
        return GetStringOr(key, ManagedStringFromUTF8(""));
    }
    static bool HasKey(ManagedString* key) {
        static ManagedInternalCallBinding binding("OrvexEngine.PlayerPrefs::HasKey(System.String)");
        return binding.Get<PlayerPrefsCalls::HasKey>()(key);
    }
    static void DeleteKey(ManagedString* key) {
        static ManagedInternalCallBinding binding("OrvexEngine.PlayerPrefs::DeleteKey(System.String)");
        binding.Get<PlayerPrefsCalls::DeleteKey>()(key);
    }
    static void Save() {
        static ManagedInternalCallBinding binding("OrvexEngine.PlayerPrefs::Save()");
        binding.Get<PlayerPrefsCalls::Save>()();
    }
};

struct PlayerPrefsExceptionMembers : ManagedException {
    void Construct(ManagedString* error) { ConstructWithMessage(error); }
};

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
    DefineManagedMethod<&T::GetFrameCount>(*time, "get_frameCount", kStaticProperty, GetCoreType(kCoreInt32),
                                           {});
    DefineManagedMethod<&T::GetRealtimeSinceStartup>(*time, "get_realtimeSinceStartup", kStaticProperty,
                                                     single, {});
}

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
    ManagedClass* exception =
        DefineClass<ManagedException>(image, "PlayerPrefsException", GetCoreClass(kCoreException));
    DefineManagedMethod<&PlayerPrefsExceptionMembers::Construct>(
        *exception, ".ctor", kConstructor, GetCoreType(kCoreVoid), {GetCoreType(kCoreString)});
    g_PlayerPrefsException = exception;
}

} // namespace TimeDefinition
} // namespace

void DefineTimeClasses(ManagedImage& image) {
    using namespace TimeDefinition;
    DefineTimeClass(image);
    ManagedClass* prefs = DefineClass(image, "PlayerPrefs", GetCoreClass(kCoreObject));
    DefinePreferenceSetters(*prefs);
    DefinePreferenceQueries(*prefs);
    DefinePlayerPrefsException(image);
}

} // namespace Orvex
