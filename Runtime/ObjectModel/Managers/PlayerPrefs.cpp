/*
 * Layers switches over the string preferences, looking the installed store up on each call, so
 * reads and writes follow the store of the moment.
 */
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"

namespace Orvex {

bool GetPrefBool(const char* key, bool defaultValue) {
    const EngineString text = GetModuleInterface<PlayerPrefs>().GetString(key, EngineString());
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetPrefBool(const char* key, bool value) {
    GetModuleInterface<PlayerPrefs>().SetString(key, value ? "yes" : "no");
}

} // namespace Orvex
