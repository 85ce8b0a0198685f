// Runtime/ScriptBindings/PlayerPrefsBindings.h
#pragma once
// The native bodies of the scripts' PlayerPrefs class, over the installed preference store: keys and
// texts as UTF-8 copies, a null string as the empty text. A value is read back only by the getter of
// the type it was stored with; the others answer their default.
#include <cstdint>

namespace Orvex {

struct ManagedString;

// The store accepts every value, so the setters answer true.
bool PlayerPrefs_TrySetInt(ManagedString* key, int32_t value);
bool PlayerPrefs_TrySetFloat(ManagedString* key, float value);
bool PlayerPrefs_TrySetSetString(ManagedString* key, ManagedString* value);
int32_t PlayerPrefs_GetInt(ManagedString* key, int32_t defaultValue);
float PlayerPrefs_GetFloat(ManagedString* key, float defaultValue);
// A new string, never null.
ManagedString* PlayerPrefs_GetString(ManagedString* key, ManagedString* defaultValue);
bool PlayerPrefs_HasKey(ManagedString* key);
void PlayerPrefs_DeleteKey(ManagedString* key);
// Writes the store to disk.
void PlayerPrefs_Save();

void RegisterPlayerPrefsInternalCalls();
// Makes RegisterPlayerPrefsInternalCalls the registration of the class PlayerPrefs; before the
// runtime starts.
void InstallPlayerPrefsInternalCalls();

} // namespace Orvex
