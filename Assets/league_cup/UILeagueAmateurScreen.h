// Assets/league_cup/UILeagueAmateurScreen.h
#pragma once
// The amateur league's prefab "UILeague"/"LeagueAmateur": the league screen's background, top bar
// with the remaining time and the back button, left bar with the standings badge, the track tiles,
// the record box, the grade button and "GO", the standings and track rank panels with the world
// rank button and the league's row templates; the grade pop-up with a row a grade ("5" for times
// above the last limit) and the final result panel with its six rows, the player's reward box and
// its OK.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/league_cup/UILeagueAmateur.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UILeagueAmateurScreen {
using C = UILeagueAmateur;
inline constexpr const char* kRecord = "PanelLeft/TrackRecord";
inline constexpr const char* kRewardButton = "PanelLeft/RewardButton";
inline constexpr const char* kRewardList = "PanelAmateurReward/RewardList";

// A grade of the grade pop-up; the fifth has no trophies.
inline constexpr ScreenWidget kGradeRowWidgets[] = {Part<UILabel>("ItemCount"), Part<UILabel>("RaceTime"),
                                                    Part<UILabel>("RaceTime/Label")};
inline constexpr ScreenDescription kGradeRow{nullptr, kGradeRowWidgets};
inline constexpr ScreenRows kGradeRows{kRewardList, "", 5, &kGradeRow};
inline constexpr ScreenRows kFinalRows{"PanelFinalReward/RankList", "", 6, &UILeagueScreen::kFinalRow};
inline constexpr ScreenRows kRows[] = {kGradeRows, kFinalRows};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanelBackground>("PanelBackground"),
    Bind<&C::goPanelTop>("PanelTop", kHidden),
    Part<UILabel>("PanelTop/Texture/RemainTime/Sprite/Hour"),
    Part<UILabel>("PanelTop/Texture/RemainTime/Sprite/Min"),
    Part<SendClockManager>("PanelTop/Texture/RemainTime/SandGlass"),
    Bind<&C::goPanelLeft>("PanelLeft", kHidden),
    Bind<&C::goLeagueRank>("PanelLeft/LeagueRank"),
    Part<UISprite>("PanelLeft/LeagueRank"),
    Part<UILabel>("PanelLeft/LeagueRank/Label"),
    Part("PanelLeft/LeagueRank/Rank", kHidden),
    Part<UISprite>("PanelLeft/LeagueRank/Rank/RankNum"),
    Bind<&C::goTrackList>("PanelLeft/TrackList"),
    Part(kRecord),
    Part<UILabel>("PanelLeft/TrackRecord/1/TrackName"),
    Part<UILabel>("PanelLeft/TrackRecord/1/RaceTime"),
    Part<UILabel>("PanelLeft/TrackRecord/2/TrackName"),
    Part<UILabel>("PanelLeft/TrackRecord/2/RaceTime"),
    Part<UILabel>("PanelLeft/TrackRecord/Sum/RaceTime"),
    Part<UISprite>("PanelLeft/TrackRecord/Rank/Sprite"),
    Part<UILabel>("PanelLeft/TrackRecord/Reward/Label"),
    Bind<&C::goPanelLeagueRank>("PanelLeagueRank", kHidden),
    Bind<&C::goLeagueRankList>("PanelLeagueRank/List"),
    Bind<&C::goPanelTrackRank>("PanelTrackRank", kHidden),
    Bind<&C::goTrackRankList>("PanelTrackRank/List"),
    Bind<&C::m_goWorldRankButton>("PanelTrackRank/WorldRank"),
    Part<UILabel>("PanelTrackRank/WorldRank/Label_worldRank_cnt", kHidden),
    Part("PanelTrackRank/WorldRank/Label_suffix", kHidden),
    Part("PanelTrackRank/WorldRank/Label_unRanked"),
    Part("Prefabs", kHidden),
    Bind<&C::prefTrackInfo>(UILeagueScreen::kTrackInfo),
    Bind<&C::prefLeagueRank>(UILeagueScreen::kLeagueRankRow),
    Bind<&C::prefTrackRank>(UILeagueScreen::kTrackRankRow),
    Bind<&C::goPanelAmateurReward>("PanelAmateurReward", kHidden),
    Part(kRewardList, kHidden),
    Bind<&C::trPanelFinalReward>("PanelFinalReward", kHidden),
    Part<UISprite>("PanelFinalReward/Reward/RankLine/Rank"),
    Part("PanelFinalReward/Reward/Clover", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Clover/Label"),
    Part("PanelFinalReward/Reward/Trophy", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Trophy/Label"),
    Part("PanelFinalReward/Reward/Coupon", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Coupon/Label"),
};

inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClick>("PanelTop/Texture/Back"),
    Click<&C::OnClick>("PanelLeft/GO"),
    Click<&C::OnClick>(kRewardButton),
    Click<&C::OnClickWorldRankDetailButton>("PanelTrackRank/WorldRank"),
    Click<&C::OnAmateurRewardClose>("PanelAmateurReward/Close"),
    Click<&C::OnFinalRewardClose>("PanelFinalReward/OK"),
};
} // namespace UILeagueAmateurScreen

inline constexpr ScreenDescription kUILeagueAmateurScreen{"UILeague/LeagueAmateur", UILeagueAmateurScreen::kWidgets,
                                                          UILeagueAmateurScreen::kButtons, UILeagueScreen::kNested,
                                                          UILeagueAmateurScreen::kRows};

constexpr const ScreenDescription& ScreenDescriptionOf(const UILeagueAmateur*) {
    return kUILeagueAmateurScreen;
}

} // namespace Game
