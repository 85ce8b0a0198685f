// Assets/net/Common/CryptoManager.h
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

// The game's preference store: each call is the engine's PlayerPrefs call of the same name with
// the same arguments, nothing transformed.
class CryptoManager {
public:
    static void SetInt(std::string_view key, int32_t val);
    static int32_t GetInt(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetString(std::string_view key, std::string_view val);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetFloat(std::string_view key, float val);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();
};

} // namespace Game
