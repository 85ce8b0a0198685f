// Assets/net/Common/GameSettings.cpp
#include "Assets/net/Common/GameSettings.h"

namespace Game::Common {
namespace {

// The one reader behind every GameSettings call, so what Load or Install puts in is what the
// lookups see. It is built on first use, which lets static initialisers elsewhere call in before
// main.
Orvex::SettingsFile& Settings() {
    static Orvex::SettingsFile settings;
    return settings;
}

} // namespace

bool GameSettings::Load(const std::string& path, std::string& error) {
    return Settings().Load(path, error);
}

void GameSettings::Install(Orvex::SettingsFile::Values values) {
    Settings().Install(std::move(values));
}

void GameSettings::Clear() {
    Settings().Clear();
}

std::string GameSettings::Get(std::string_view name) {
    return Settings().Get(name);
}

std::optional<uint64_t> GameSettings::GetNumber(std::string_view name) {
    return Settings().GetNumber(name);
}

} // namespace Game::Common
