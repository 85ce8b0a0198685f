#include "Runtime/Platform/PlayerPrefs.h"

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

} // namespace Orvex
