// Assets/race_ui/results/LeagueRankChangeScreen.h
#pragma once
// The league standings' prefab "Race/LeagueRankChange": the class's sub-title, the six rows "rank1"
// to "rank6" with each row's points, the marker that plays at the climb's end, and Next with its
// pressed state.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/race_ui/results/LeagueRankChange.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace LeagueRankChangeScreen {
using L = LeagueRankChange;
// A standings row's parts, found by name below the row: its points where a race ranking has its
// time, and the marks of the player's row and of a passed one hidden until shown.
inline constexpr ScreenWidget kRowParts[] = {
    Part<UILabel>("Label_rank"),
    Part<UILabel>("Label_name"),
    Part<UILabel>("Label_point"),
    Part<UILabel>("Label_diff"),
    Part<UISprite>("Sprite_arrow"),
    Part("Sprite_selected", kHidden),
    Part("Sprite_bg", kHidden),
    Part<UITexture>("Texture_flag"),
};
inline constexpr ScreenDescription kRow{nullptr, kRowParts};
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
