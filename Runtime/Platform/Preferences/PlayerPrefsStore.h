// Runtime/Platform/Preferences/PlayerPrefsStore.h
#pragma once
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Platform/AppFramework/UserDefaultsStore.h"

#include <string>
#include <string_view>

namespace Orvex {

// The player preferences kept in the application's user-defaults store. Keys name the same value
// whether they hold "@" or "_" in a place; a value read by the getter of another type than it was
// written with answers the default.
class PlayerPrefsStore : public PlayerPrefs {
public:
    // Loads the store file at the path; an unreadable one leaves the preferences empty.
    explicit PlayerPrefsStore(std::string path);

    // <library>/Preferences/<bundle identifier>.plist; empty when either is empty or the identifier
    // holds a path separator.
    static std::string GetPreferencesPath(const std::string& libraryFolder,
                                          std::string_view bundleIdentifier);

    int32_t GetInt(const char* key, int32_t defaultValue) const override;
    float GetFloat(const char* key, float defaultValue) const override;
    EngineString GetString(const char* key, const EngineString& defaultValue) const override;
    void SetInt(const char* key, int32_t value) override;
    void SetFloat(const char* key, float value) override;
    void SetString(const char* key, const EngineString& value) override;
    bool HasKey(const char* key) const override;
    void DeleteKey(const char* key) override;
    // A failed write is logged by the store and leaves the previous file in place.
    void Sync() override;

    const UserDefaultsStore& GetStore() const { return m_Store; }

private:
    UserDefaultsStore m_Store;
};

} // namespace Orvex
