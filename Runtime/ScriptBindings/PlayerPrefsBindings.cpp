// Runtime/ScriptBindings/PlayerPrefsBindings.cpp
#include "Runtime/ScriptBindings/PlayerPrefsBindings.h"

#include "OrvexEngine/Interop/PlayerPrefsCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// Passes the scripts' preference reads and writes to the PlayerPrefs store, turning managed
// strings into UTF-8 on the way in and, for GetString, back into a managed string on the way out.
// The store is fetched for each call, so no state is kept here. Text values travel with an
// explicit length and do not depend on a terminating zero.
EngineString EngineTextOf(ManagedString* text) {
    const std::string utf8 = ManagedStringToUTF8(text);
    return EngineString(utf8.data(), utf8.size());
}

// Hands out a reference without any check of its own, so the store's module must be in place
// before the first preference call.
PlayerPrefs& Store() {
    return GetModuleInterface<PlayerPrefs>();
}

} // namespace

bool PlayerPrefs_TrySetInt(ManagedString* key, int32_t value) {
    // The temporary UTF-8 string lives until the end of this statement, so the key pointer is
    // valid during the call but not after it.
    Store().SetInt(ManagedStringToUTF8(key).c_str(), value);
    return true;
}

bool PlayerPrefs_TrySetFloat(ManagedString* key, float value) {
    Store().SetFloat(ManagedStringToUTF8(key).c_str(), value);
    return true;
}

// The doubled "Set" matches the name under which the call is registered, so renaming one side
// alone would break the pairing.
bool PlayerPrefs_TrySetSetString(ManagedString* key, ManagedString* value) {
    Store().SetString(ManagedStringToUTF8(key).c_str(), EngineTextOf(value));
    return true;
}

int32_t PlayerPrefs_GetInt(ManagedString* key, int32_t defaultValue) {
    return Store().GetInt(ManagedStringToUTF8(key).c_str(), defaultValue);
}

float PlayerPrefs_GetFloat(ManagedString* key, float defaultValue) {
    return Store().GetFloat(ManagedStringToUTF8(key).c_str(), defaultValue);
}

ManagedString* PlayerPrefs_GetString(ManagedString* key, ManagedString* defaultValue) {
    // The default is converted on every call, even when the key exists, because the store takes it
    // as an argument and makes the choice.
    const EngineString text = Store().GetString(ManagedStringToUTF8(key).c_str(), EngineTextOf(defaultValue));
    return AsManaged(ScriptingStringNewLength(text.data(), text.size()));
}

bool PlayerPrefs_HasKey(ManagedString* key) {
    return Store().HasKey(ManagedStringToUTF8(key).c_str());
}

void PlayerPrefs_DeleteKey(ManagedString* key) {
    Store().DeleteKey(ManagedStringToUTF8(key).c_str());
}

void PlayerPrefs_Save() {
    Store().Sync();
}

void RegisterPlayerPrefsInternalCalls() {
    using C = PlayerPrefsCalls;
    RegisterInternalCall<C::TrySetInt>("OrvexEngine.PlayerPrefs::TrySetInt", &PlayerPrefs_TrySetInt);
    RegisterInternalCall<C::TrySetFloat>("OrvexEngine.PlayerPrefs::TrySetFloat", &PlayerPrefs_TrySetFloat);
    RegisterInternalCall<C::TrySetSetString>("OrvexEngine.PlayerPrefs::TrySetSetString",
                                             &PlayerPrefs_TrySetSetString);
    RegisterInternalCall<C::GetInt>("OrvexEngine.PlayerPrefs::GetInt", &PlayerPrefs_GetInt);
    RegisterInternalCall<C::GetFloat>("OrvexEngine.PlayerPrefs::GetFloat", &PlayerPrefs_GetFloat);
    RegisterInternalCall<C::GetString>("OrvexEngine.PlayerPrefs::GetString", &PlayerPrefs_GetString);
    RegisterInternalCall<C::HasKey>("OrvexEngine.PlayerPrefs::HasKey", &PlayerPrefs_HasKey);
    RegisterInternalCall<C::DeleteKey>("OrvexEngine.PlayerPrefs::DeleteKey", &PlayerPrefs_DeleteKey);
    RegisterInternalCall<C::Save>("OrvexEngine.PlayerPrefs::Save", &PlayerPrefs_Save);
}

void InstallPlayerPrefsInternalCalls() {
    SetInternalCallClassRegistration("PlayerPrefs", &RegisterPlayerPrefsInternalCalls);
}

} // namespace Orvex
