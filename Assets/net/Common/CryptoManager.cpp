// Assets/net/Common/CryptoManager.cpp
#include "Assets/net/Common/CryptoManager.h"

#include "OrvexEngine/Api/PlayerPrefs.h"

namespace Game {
namespace {

using OrvexEngine::PlayerPrefs;

// Forwards the game's preference calls to the engine's PlayerPrefs and keeps no state of its own.
// Numbers and flags pass straight through, while both string getters turn the engine's managed
// string into UTF-8 here, so callers hold a std::string of their own.
std::string TextOf(Orvex::ManagedString* text) {
    return OrvexEngine::ToUTF8(text);
}

} // namespace

void CryptoManager::SetInt(std::string_view key, int32_t val) {
    PlayerPrefs::SetInt(key, val);
}

int32_t CryptoManager::GetInt(std::string_view key) {
    return PlayerPrefs::GetInt(key);
}

int32_t CryptoManager::GetInt(std::string_view key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

void CryptoManager::SetString(std::string_view key, std::string_view val) {
    PlayerPrefs::SetString(key, val);
}

std::string CryptoManager::GetString(std::string_view key) {
    return TextOf(PlayerPrefs::GetString(key));
}

// The default goes to PlayerPrefs and comes back through the same conversion as a stored text.
std::string CryptoManager::GetString(std::string_view key, std::string_view defaultValue) {
    return TextOf(PlayerPrefs::GetString(key, defaultValue));
}

void CryptoManager::SetFloat(std::string_view key, float val) {
    PlayerPrefs::SetFloat(key, val);
}

float CryptoManager::GetFloat(std::string_view key) {
    return PlayerPrefs::GetFloat(key);
}

float CryptoManager::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

bool CryptoManager::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

void CryptoManager::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
}

// No setter here calls this, nor does DeleteKey, so a caller that wants an explicit save must ask
// for it after its changes.
void CryptoManager::Save() {
    PlayerPrefs::Save();
}

} // namespace Game
