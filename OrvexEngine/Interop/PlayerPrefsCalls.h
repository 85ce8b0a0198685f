// OrvexEngine/Interop/PlayerPrefsCalls.h
#pragma once
// The function types of OrvexEngine.PlayerPrefs' internal calls, shared by the script side and the
// native bodies; keys and texts cross as managed strings, a null one standing for the empty text.
#include <cstdint>

namespace Orvex {

struct ManagedString;

struct PlayerPrefsCalls {
    // False when the store refused the value.
    using TrySetInt = bool(ManagedString* key, int32_t value);
    using TrySetFloat = bool(ManagedString* key, float value);
    using TrySetSetString = bool(ManagedString* key, ManagedString* value);
    using GetInt = int32_t(ManagedString* key, int32_t defaultValue);
    using GetFloat = float(ManagedString* key, float defaultValue);
    using GetString = ManagedString*(ManagedString* key, ManagedString* defaultValue);
    using HasKey = bool(ManagedString* key);
    using DeleteKey = void(ManagedString* key);
    using Save = void();
};

} // namespace Orvex
