#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"

#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Orvex {

namespace {

// The store has no "@" in its keys: every one becomes "_" first.
std::string StoreKey(const char* key) {
    std::string storeKey = key != nullptr ? key : "";
    std::replace(storeKey.begin(), storeKey.end(), '@', '_');
    return storeKey;
}

bool IsIntegerTypeCode(char code) {
    return code != '\0' && std::strchr("cCiIsSlLqQ", code) != nullptr;
}

} // namespace

PlayerPrefsStore::PlayerPrefsStore(std::string path) : m_Store(std::move(path)) {
    m_Store.Load();
}

std::string PlayerPrefsStore::GetPreferencesPath(const std::string& libraryFolder,
                                                 std::string_view bundleIdentifier) {
    if (libraryFolder.empty() || bundleIdentifier.empty() ||
        bundleIdentifier.find('/') != std::string_view::npos)
        return std::string();
    return AppendPathName(AppendPathName(libraryFolder, "Preferences"),
                          std::string(bundleIdentifier) + ".plist");
}

int32_t PlayerPrefsStore::GetInt(const char* key, int32_t defaultValue) const {
    UserDefaultsStore::Value value;
    if (!m_Store.GetValue(StoreKey(key), value) || value.kind != UserDefaultsStore::Value::Kind::Integer ||
        !IsIntegerTypeCode(value.typeCode))
        return defaultValue;
    // The low 32 bits, as the platform's integer reading gives them.
    return static_cast<int32_t>(static_cast<uint32_t>(value.integer));
}

float PlayerPrefsStore::GetFloat(const char* key, float defaultValue) const {
    UserDefaultsStore::Value value;
    if (!m_Store.GetValue(StoreKey(key), value) || value.kind != UserDefaultsStore::Value::Kind::Real ||
        (value.typeCode != 'f' && value.typeCode != 'd'))
        return defaultValue;
    return static_cast<float>(value.real);
}

EngineString PlayerPrefsStore::GetString(const char* key, const EngineString& defaultValue) const {
    UserDefaultsStore::Value value;
    if (!m_Store.GetValue(StoreKey(key), value) || value.kind != UserDefaultsStore::Value::Kind::Text)
        return defaultValue;
    return EngineString(value.text.data(), value.text.size());
}

void PlayerPrefsStore::SetInt(const char* key, int32_t value) {
    m_Store.SetValue(StoreKey(key), UserDefaultsStore::Value::Integer(value, 'q'));
}

void PlayerPrefsStore::SetFloat(const char* key, float value) {
    m_Store.SetValue(StoreKey(key), UserDefaultsStore::Value::Real(value, 'f'));
}

void PlayerPrefsStore::SetString(const char* key, const EngineString& value) {
    m_Store.SetValue(StoreKey(key), UserDefaultsStore::Value::Text(std::string(value.data(), value.size())));
}

bool PlayerPrefsStore::HasKey(const char* key) const {
    return m_Store.HasValue(StoreKey(key));
}

void PlayerPrefsStore::DeleteKey(const char* key) {
    m_Store.RemoveValue(StoreKey(key));
}

void PlayerPrefsStore::Sync() {
    m_Store.Synchronize();
}

} // namespace Orvex
