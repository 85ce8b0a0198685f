// Assets/race_ui/results/ClanDefenceResultScreen.h
#pragma once
// The clan defence result page's prefab "Race/ClanDefence": the race time, with the clan pages'
// coins, headers, OK and Retry.
#include "Assets/race_ui/results/ClanDefenceResultHandler.h"

namespace Game {

namespace ClanDefenceResultScreen {
using C = ClanDefenceResultHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_lbRaceTime>("Record/Label_time"),
};
inline constexpr ScreenNested kNested[] = {{"", &kClanFrameParts<C>}};
} // namespace ClanDefenceResultScreen

inline constexpr ScreenDescription kClanDefenceResultScreen{
    "Race/ClanDefence", ClanDefenceResultScreen::kWidgets, {}, ClanDefenceResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const ClanDefenceResultHandler*) {
    return kClanDefenceResultScreen;
}

} // namespace Game
