// OrvexEngine/Api/PlayerPrefs.h
#pragma once
// OrvexEngine.PlayerPrefs for compiled game code; a refused store raises PlayerPrefsException.
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/PlayerPrefsMembers.h"

namespace OrvexEngine {

class PlayerPrefs {
public:
    static constexpr const char* kClassName = "PlayerPrefs";

    static void SetInt(String key, int32_t value) { Orvex::PlayerPrefsMembers::SetInt(key, value); }
    static void SetFloat(String key, float value) { Orvex::PlayerPrefsMembers::SetFloat(key, value); }
    static void SetString(String key, String value) { Orvex::PlayerPrefsMembers::SetString(key, value); }
    static int32_t GetInt(String key, int32_t defaultValue = 0) {
        return Orvex::PlayerPrefsMembers::GetIntOr(key, defaultValue);
    }
    static float GetFloat(String key, float defaultValue = 0.0f) {
        return Orvex::PlayerPrefsMembers::GetFloatOr(key, defaultValue);
    }
    static Orvex::ManagedString* GetString(String key) { return Orvex::PlayerPrefsMembers::GetString(key); }
    static Orvex::ManagedString* GetString(String key, String defaultValue) {
        return Orvex::PlayerPrefsMembers::GetStringOr(key, defaultValue);
    }
    static bool HasKey(String key) { return Orvex::PlayerPrefsMembers::HasKey(key); }
    static void DeleteKey(String key) { Orvex::PlayerPrefsMembers::DeleteKey(key); }
    static void Save() { Orvex::PlayerPrefsMembers::Save(); }
};

} // namespace OrvexEngine
