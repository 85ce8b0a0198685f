#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"

namespace Orvex {

namespace {

PlayerPrefs g_NoPrefs;
PlayerPrefs* g_Prefs = &g_NoPrefs;

} // namespace

PlayerPrefs& GetPlayerPrefs() {
    return *g_Prefs;
}

void SetPlayerPrefs(PlayerPrefs* prefs) {
    g_Prefs = prefs != nullptr ? prefs : &g_NoPrefs;
}

bool GetPrefBool(const char* key, bool defaultValue) {
    const EngineString text = GetPlayerPrefs().GetString(key, EngineString());
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetPrefBool(const char* key, bool value) {
    GetPlayerPrefs().SetString(key, value ? "yes" : "no");
}

} // namespace Orvex
