// Assets/net/Common/Def.cpp
#include "Assets/net/Common/Def.h"

#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/Logger.h"

namespace Game::Common {
namespace {

// Looks each setting up by name on every call and caches nothing here. The two link keys come
// through this helper, which logs the name of a setting that yields no number; the other getters
// return what the lookup gives without logging here.
uint64_t RequiredKey(const char* name) {
    if (const std::optional<uint64_t> key = GameSettings::GetNumber(name))
        return *key;
    Logger::Error(std::string("The game settings have no usable ") + name);
    return 0;
}

} // namespace

uint64_t Def::BRASK_AUTH_CRYPTO_KEY() {
    return RequiredKey(GameSettings::kAuthLinkKey);
}

uint64_t Def::BRASK_LOBBY_CRYPTO_SEED() {
    return RequiredKey(GameSettings::kLobbyLinkKey);
}

std::string Def::TEST_BED_PATH() {
    return GameSettings::Get(GameSettings::kTestBedPath);
}

std::string Def::CDN_CONTENTS_URL() {
    return GameSettings::Get(GameSettings::kContentsUrl);
}

std::string Def::MIRVEN_HUB_CLIENT_ID() {
    return GameSettings::Get(GameSettings::kHubClientId);
}

std::string Def::MIRVEN_HUB_SECRET_KEY() {
    return GameSettings::Get(GameSettings::kHubSecretKey);
}

int32_t Def::PARTY_TRACK_APP_ID() {
    // A missing number becomes 0 without an error here, and the cast keeps only the low 32 bits of
    // a larger one.
    return static_cast<int32_t>(GameSettings::GetNumber(GameSettings::kTrackerAppId).value_or(0));
}

std::string Def::PARTY_TRACK_APP_KEY() {
    return GameSettings::Get(GameSettings::kTrackerAppKey);
}

} // namespace Game::Common
