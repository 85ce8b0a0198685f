// Assets/race_ui/results/ClanMissionResultScreen.h
#pragma once
// The clan mission result page's prefab "Race/ClanMission": the mission's time condition, this
// run's time and their difference, with the clan pages' coins, headers, OK and Retry.
#include "Assets/race_ui/results/ClanMissionResultHandler.h"

namespace Game {

namespace ClanMissionResultScreen {
using C = ClanMissionResultHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_lbConditionRaceTime>("Record/Label_condition"),
    Bind<&C::m_lbCurrentRaceTime>("Record/Label_after"),
    Bind<&C::m_lbDiffRaceTime>("Record/Label_diff"),
};
inline constexpr ScreenNested kNested[] = {{"", &kClanFrameParts<C>}};
} // namespace ClanMissionResultScreen

inline constexpr ScreenDescription kClanMissionResultScreen{
    "Race/ClanMission", ClanMissionResultScreen::kWidgets, {}, ClanMissionResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const ClanMissionResultHandler*) {
    return kClanMissionResultScreen;
}

} // namespace Game
