// Runtime/ObjectModel/Managers/PlayerPrefs.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// The player's saved preferences, as far as the engine reads them; the platform layer installs its
// store through the module-interface registry. This base stores nothing, so every read answers its
// default.
class PlayerPrefs {
public:
    PlayerPrefs() = default;
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;
    virtual ~PlayerPrefs() = default;

    // Each getter answers the default when the key is missing or holds a value of another type.
    virtual int32_t GetInt(const char* /*key*/, int32_t defaultValue) const { return defaultValue; }
    virtual float GetFloat(const char* /*key*/, float defaultValue) const { return defaultValue; }
    virtual EngineString GetString(const char* /*key*/, const EngineString& defaultValue) const {
        return defaultValue;
    }
    // Writes never fail as the scripts see them, so the setters answer nothing.
    virtual void SetInt(const char* /*key*/, int32_t /*value*/) {}
    virtual void SetFloat(const char* /*key*/, float /*value*/) {}
    virtual void SetString(const char* /*key*/, const EngineString& /*value*/) {}
    virtual bool HasKey(const char* /*key*/) const { return false; }
    virtual void DeleteKey(const char* /*key*/) {}
    // Writes the values to disk.
    virtual void Sync() {}
};

// Switches kept as the texts "yes" and "no" in the installed preferences; any other text, or none,
// reads as the default.
bool GetPrefBool(const char* key, bool defaultValue);
void SetPrefBool(const char* key, bool value);

} // namespace Orvex
