// OrvexEngine/Api/PlayerPrefs.h
#pragma once
// OrvexEngine.PlayerPrefs for compiled game code; a refused store raises PlayerPrefsException.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/PlayerPrefsMembers.h"

namespace OrvexEngine {

// Gives game code static access to saved preferences, holding no value of its own. Each method
// opens an EngineFrame with the class name, the method name and an argument count, then makes one
// call into Orvex::PlayerPrefsMembers, which does the work. The member table at the end pairs the
// same methods with their managed names, so a renamed or re-typed method has to change in its
// frame, its body and the table together.
class PlayerPrefs {
public:
    static constexpr const char* kClassName = "PlayerPrefs";

    // The frame is a named local so that it lasts to the end of the scope and covers the engine
    // call; an unnamed temporary would be gone before it.
    static void SetInt(String key, int32_t value) {
        EngineFrame<"PlayerPrefs", "SetInt", 2> frame;
        Orvex::PlayerPrefsMembers::SetInt(key, value);
    }
    static void SetFloat(String key, float value) {
        EngineFrame<"PlayerPrefs", "SetFloat", 2> frame;
        Orvex::PlayerPrefsMembers::SetFloat(key, value);
    }
    static void SetString(String key, String value) {
        EngineFrame<"PlayerPrefs", "SetString", 2> frame;
        Orvex::PlayerPrefsMembers::SetString(key, value);
    }
    // GetInt(key) is GetInt(key, 0), so both forms reach GetIntOr and open a frame of two
    // arguments.
    static int32_t GetInt(String key, int32_t defaultValue = 0) {
        EngineFrame<"PlayerPrefs", "GetInt", 2> frame;
        return Orvex::PlayerPrefsMembers::GetIntOr(key, defaultValue);
    }
    static float GetFloat(String key, float defaultValue = 0.0f) {
        EngineFrame<"PlayerPrefs", "GetFloat", 2> frame;
        return Orvex::PlayerPrefsMembers::GetFloatOr(key, defaultValue);
    }
    // An overload rather than a default argument, since the short form calls another engine method
    // and its frame counts one argument.
    static Orvex::ManagedString* GetString(String key) {
        EngineFrame<"PlayerPrefs", "GetString", 1> frame;
        return Orvex::PlayerPrefsMembers::GetString(key);
    }
    static Orvex::ManagedString* GetString(String key, String defaultValue) {
        EngineFrame<"PlayerPrefs", "GetString", 2> frame;
        return Orvex::PlayerPrefsMembers::GetStringOr(key, defaultValue);
    }
    static bool HasKey(String key) {
        EngineFrame<"PlayerPrefs", "HasKey", 1> frame;
        return Orvex::PlayerPrefsMembers::HasKey(key);
    }
    static void DeleteKey(String key) {
        EngineFrame<"PlayerPrefs", "DeleteKey", 1> frame;
        Orvex::PlayerPrefsMembers::DeleteKey(key);
    }
    static void Save() {
        EngineFrame<"PlayerPrefs", "Save", 0> frame;
        Orvex::PlayerPrefsMembers::Save();
    }
};

} // namespace OrvexEngine

// Defaulting(1) stands for the one trailing parameter with a default; Pick selects a GetString
// overload by signature, as its bare address would be ambiguous.
ORVEX_API_MEMBERS(PlayerPrefs, Method<"SetInt">(&PlayerPrefs::SetInt),
                  Method<"SetFloat">(&PlayerPrefs::SetFloat), Method<"SetString">(&PlayerPrefs::SetString),
                  Method<"GetInt">(&PlayerPrefs::GetInt).Defaulting(1),
                  Method<"GetFloat">(&PlayerPrefs::GetFloat).Defaulting(1),
                  Method<"GetString">(Pick<Orvex::ManagedString*(String)>(&PlayerPrefs::GetString)),
                  Method<"GetString">(Pick<Orvex::ManagedString*(String, String)>(&PlayerPrefs::GetString)),
                  Method<"HasKey">(&PlayerPrefs::HasKey), Method<"DeleteKey">(&PlayerPrefs::DeleteKey),
                  Method<"Save">(&PlayerPrefs::Save))
