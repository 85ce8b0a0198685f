// Runtime/Platform/PlayerPrefs.h
#pragma once
#include <cstdint>

namespace Orvex {

// The player's saved preferences, as far as the engine reads them; the platform layer installs its
// store. This base stores nothing, so every read answers its default.
class PlayerPrefs {
public:
    PlayerPrefs() = default;
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;
    virtual ~PlayerPrefs() = default;

    // The stored integer under the key, or the default when there is none.
    virtual int32_t GetInt(const char* /*key*/, int32_t defaultValue) const { return defaultValue; }
};

PlayerPrefs& GetPlayerPrefs();
// Not owned; null restores the base.
void SetPlayerPrefs(PlayerPrefs* prefs);

} // namespace Orvex
