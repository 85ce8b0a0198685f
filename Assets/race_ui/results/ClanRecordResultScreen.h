// Assets/race_ui/results/ClanRecordResultScreen.h
#pragma once
// The clan record result page's prefab "Race/ClanRecord": the record before, this run's time and
// their difference, with the clan pages' coins, headers, OK and Retry.
#include "Assets/race_ui/results/ClanRecordResultHandler.h"

namespace Game {

namespace ClanRecordResultScreen {
using C = ClanRecordResultHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_lbLastRaceTime>("Record/Label_before"),
    Bind<&C::m_lbCurrentRaceTime>("Record/Label_after"),
    Bind<&C::m_lbDiffRaceTime>("Record/Label_diff"),
};
inline constexpr ScreenNested kNested[] = {{"", &kClanFrameParts<C>}};
} // namespace ClanRecordResultScreen

inline constexpr ScreenDescription kClanRecordResultScreen{
    "Race/ClanRecord", ClanRecordResultScreen::kWidgets, {}, ClanRecordResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const ClanRecordResultHandler*) {
    return kClanRecordResultScreen;
}

} // namespace Game
