// Assets/race_ui/results/LeagueRankChangeScreen.h
#pragma once
// The league standings' prefab "Race/LeagueRankChange": the class's sub-title, the six rows "rank1"
// to "rank6" of the ranking row with the row's points, the marker that plays at the climb's end,
// and Next with its pressed state.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/race_ui/results/LeagueRankChange.h"
#include "Assets/race_ui/results/RankRows.h"

namespace Game {

namespace LeagueRankChangeScreen {
using L = LeagueRankChange;
inline constexpr ScreenWidget kPoints[] = {Part<UILabel>("Label_point")};
inline constexpr ScreenNested kRankRow[] = {{"", &RankRows::kRow}};
inline constexpr ScreenDescription kRow{nullptr, kPoints, {}, kRankRow};
inline constexpr ScreenRows kRows[] = {{"", "rank", RankRows::kSlots, &kRow}};
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&L::labelSubTitle>("Label_sub_title"),
    Bind<&L::spriteNextButtonPressed>("Button_Next/Sprite_pressed", kHidden),
    Bind<&L::aniRankChangeEnd>("RankChangeEnd"),
};
inline constexpr ScreenButton kButtons[] = {Click<&L::OnNextButtonClicked>("Button_Next")};
} // namespace LeagueRankChangeScreen

inline constexpr ScreenDescription kLeagueRankChangeScreen{"Race/LeagueRankChange", LeagueRankChangeScreen::kWidgets,
                                                           LeagueRankChangeScreen::kButtons, {},
                                                           LeagueRankChangeScreen::kRows};

constexpr const ScreenDescription& ScreenDescriptionOf(const LeagueRankChange*) {
    return kLeagueRankChangeScreen;
}

} // namespace Game
