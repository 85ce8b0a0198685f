// OrvexEngine/Interop/PlayerPrefsMembers.h
#pragma once
// The bodies of OrvexEngine.PlayerPrefs' methods: what the engine assembly registers for each, and
// what compiled game code calls directly. A refused store raises PlayerPrefsException.
#include "OrvexEngine/Interop/PlayerPrefsCalls.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>

namespace Orvex {

// Stores, reads and deletes preferences by string key through engine internal calls, and turns a
// refused write into a managed exception. Writes come in two layers: the TrySet methods return the
// store's answer as a bool, and SetInt, SetFloat and SetString pass that answer to RequireStored,
// which raises on false. Reads have a form with a caller's default and a short form with a fixed
// one. The exception class is shared static state that has to be recorded before a write can be
// refused.
struct PlayerPrefsExceptionMembers : ManagedException {
    void Construct(ManagedString* error) { ConstructWithMessage(error); }
};

// Has no instance state: apart from s_ExceptionClass and the bindings, the data lives behind the
// internal calls.
struct PlayerPrefsMembers {
    // OrvexEngine.PlayerPrefsException, recorded as the assembly defines it.
    static inline ManagedClass* s_ExceptionClass = nullptr;

    // Does nothing for a stored value. On a refusal it builds the exception from s_ExceptionClass,
    // which starts as null, so the class must be set by then.
    static void RequireStored(bool stored) {
        if (!stored)
            RaiseManagedException(ManagedException::New(
                s_ExceptionClass, ManagedStringFromUTF8("Could not store preference value"), nullptr));
    }

    // Reports a refusal as false and raises nothing; SetInt is the raising form.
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
    // The doubled Set belongs to the registered name and appears in both the text and the call
    // type, so it can't be tidied in one place.
    static bool TrySetSetString(ManagedString* key, ManagedString* value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::TrySetSetString(System.String,System.String)");
        return binding.Get<PlayerPrefsCalls::TrySetSetString>()(key, value);
    }
    // The write is attempted first and its result checked afterwards, so an exception means that
    // this value was refused.
    static void SetInt(ManagedString* key, int32_t value) { RequireStored(TrySetInt(key, value)); }
    static void SetFloat(ManagedString* key, float value) { RequireStored(TrySetFloat(key, value)); }
    static void SetString(ManagedString* key, ManagedString* value) {
        RequireStored(TrySetSetString(key, value));
    }
    // The default travels with the key, so the choice between it and a stored value is made behind
    // the call.
    static int32_t GetIntOr(ManagedString* key, int32_t defaultValue) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PlayerPrefs::GetInt(System.String,System.Int32)");
        return binding.Get<PlayerPrefsCalls::GetInt>()(key, defaultValue);
    }
    // A result of 0 doesn't tell a stored 0 from the default. Ask HasKey, or use GetIntOr with a
    // value that is never stored.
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
    // The default string is made anew on each call, before the lookup, whether or not it is
    // needed.
    static ManagedString* GetString(ManagedString* key) {
        return GetStringOr(key, ManagedStringFromUTF8(""));
    }
    static bool HasKey(ManagedString* key) {
        static ManagedInternalCallBinding binding("OrvexEngine.PlayerPrefs::HasKey(System.String)");
        return binding.Get<PlayerPrefsCalls::HasKey>()(key);
    }
    // Returns nothing, so the caller doesn't learn whether the key existed.
    static void DeleteKey(ManagedString* key) {
        static ManagedInternalCallBinding binding("OrvexEngine.PlayerPrefs::DeleteKey(System.String)");
        binding.Get<PlayerPrefsCalls::DeleteKey>()(key);
    }
    // The setters and DeleteKey above don't call this; saving is a separate step for the caller.
    static void Save() {
        static ManagedInternalCallBinding binding("OrvexEngine.PlayerPrefs::Save()");
        binding.Get<PlayerPrefsCalls::Save>()();
    }
};

} // namespace Orvex
