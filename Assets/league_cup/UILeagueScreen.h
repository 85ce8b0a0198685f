// Assets/league_cup/UILeagueScreen.h
#pragma once
// The league screen's prefab "UILeague"/"League": the background, the top bar with the class
// title, the remaining time, the three day markers and the sand clock, the back and history
// buttons; the left bar with the standings badge, the track list and the GO and class-reward
// buttons; the standings panel and the track rank panel with the world rank button and its lock;
// the season rank box; the templates of a track tile, a standings row and a track rank row; and the
// pop-ups: the class ladder with its four animations, the final result, the daily reward with its
// rank pop-up, the class rewards and the season rewards.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/league_cup/UILeague.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UILeagueScreen {
using C = UILeague;

inline constexpr const char* kTrackInfo = "Prefabs/TrackInfo";
inline constexpr const char* kLeagueRankRow = "Prefabs/LeagueRank";
inline constexpr const char* kTrackRankRow = "Prefabs/TrackRank";
// The reward objects a standings row shows, each with its count's "Label".
inline constexpr const char* kRowRewards[] = {"RewardCoin", "RewardTrophy", "RewardClover", "RewardCoupon",
                                               "RewardEvo"};

// One track tile, as InitTrack copies it under the track list.
inline constexpr ScreenWidget kTrackTileWidgets[] = {
    Part("Lap", kHidden),
    Part<UILabel>("Lap/Label"),
    Part<UILabel>("Lap/LapCount"),
    Part<UILabel>("TrackName", kHidden),
    Part<UISprite>("Background"),
    Part("Rank", kHidden),
    Part<UISprite>("Rank/RankNum"),
    Part("Hurdle", kHidden),
    Part("Rain", kHidden),
    Part<UISprite>("Road1", kHidden),
    Part<UISprite>("Road2", kHidden),
    Part<UITexture>("Thumbnail", kHidden),
};
inline constexpr ScreenDescription kTrackTile{nullptr, kTrackTileWidgets};

// One standings row, named by its rank under the standings list.
inline constexpr ScreenWidget kLeagueRankRowWidgets[] = {
    Part<UILabel>("RankChange", kHidden),
    Part<UISprite>("RankChange/Sprite"),
    Part("prefab_lgue_main_list"),
    Part("prefab_lgue_main_list_on", kHidden),
    Part<UILabel>("Rank", kHidden),
    Part<UILabel>("RankSuffix"),
    Part<UILabel>("Nickname", kHidden),
    Part<UILabel>("Point", kHidden),
    Part<UISprite>("ClassRating", kHidden),
    Part<UITexture>("Flag", kHidden),
    Part("RewardCoin", kHidden),
    Part<UILabel>("RewardCoin/Label"),
    Part("RewardTrophy", kHidden),
    Part<UILabel>("RewardTrophy/Label"),
    Part("RewardClover", kHidden),
    Part<UILabel>("RewardClover/Label"),
    Part("RewardCoupon", kHidden),
    Part<UILabel>("RewardCoupon/Label"),
    Part("RewardEvo", kHidden),
    Part<UILabel>("RewardEvo/Label"),
};
inline constexpr ScreenDescription kLeagueRankRowDescription{nullptr, kLeagueRankRowWidgets};

// One track rank row, named by its rank under the track rank list.
inline constexpr ScreenWidget kTrackRankRowWidgets[] = {
    Part("Left"),
    Part<UILabel>("Left/Nickname", kHidden),
    Part<UILabel>("Left/RaceTime", kHidden),
    Part<UILabel>("Left/Rank", kHidden),
    Part<UILabel>("Left/RankSuffix"),
    Part<UITexture>("Left/NationalFlag", kHidden),
    Part<UISprite>("Left/RankChange", kHidden),
    Part<UILabel>("Left/RankChange/Label"),
    Part("Left/prefab_lgue_main_list_sub"),
    Part("Left/prefab_lgue_main_list_sub_on", kHidden),
    Part<UILabel>("Left/Point"),
    Part("Car"),
    Part<UILabel>("Car/Level", kHidden),
    Part<UISprite>("Car/CarGrade", kHidden),
    Part<UITexture>("Car/CarIcon", kHidden),
};
inline constexpr ScreenDescription kTrackRankRowDescription{nullptr, kTrackRankRowWidgets};

inline constexpr ScreenNested kNested[] = {
    {kTrackInfo, &kTrackTile},
    {kLeagueRankRow, &kLeagueRankRowDescription},
    {kTrackRankRow, &kTrackRankRowDescription},
};

// A day of the top bar's period: its marker and its caption.
inline constexpr ScreenWidget kDayWidgets[] = {Part<UISprite>("Sprite", kHidden), Part<UILabel>("Label")};
inline constexpr ScreenDescription kDay{nullptr, kDayWidgets};
// A class of the ladder: its name and its plain and highlighted cells.
inline constexpr ScreenWidget kClassCellWidgets[] = {Part<UILabel>("Label"), Part("prefab_lgue_grade_cell"),
                                                     Part("prefab_lgue_grade_cell_on", kHidden)};
inline constexpr ScreenDescription kClassCell{nullptr, kClassCellWidgets};
// A standings row of the final result.
inline constexpr ScreenWidget kFinalRowWidgets[] = {
    Part<UITexture>("Flag", kHidden),           Part<UILabel>("Name"), Part<UILabel>("Point"),
    Part("prefab_lgue_main_list/92_select", kHidden), Part("prefab_lgue_main_list/92_dim", kHidden)};
inline constexpr ScreenDescription kFinalRow{nullptr, kFinalRowWidgets};
// A rank of the daily rank reward pop-up.
inline constexpr ScreenWidget kDailyRankWidgets[] = {Part<UILabel>("LabelRank"), Part<UILabel>("LabelClover"),
                                                     Part<UILabel>("LabelCoin")};
inline constexpr ScreenDescription kDailyRank{nullptr, kDailyRankWidgets};
// A rank of a class's reward table.
inline constexpr ScreenWidget kClassRewardRankWidgets[] = {
    Part<UISprite>("Rank"), Part<UILabel>("Reward/Trophy/Count"), Part<UILabel>("Reward/Coupon/Count")};
inline constexpr ScreenDescription kClassRewardRank{nullptr, kClassRewardRankWidgets};
inline constexpr ScreenRows kClassRewardRanks[] = {{"", "", 6, &kClassRewardRank}};
inline constexpr ScreenDescription kClassRewardTable{nullptr, {}, {}, {}, kClassRewardRanks};
// A class's toggle of the class reward pop-up.
inline constexpr ScreenWidget kClassToggleWidgets[] = {Part<UILabel>("Label"), Part("Checkmark", kHidden)};
inline constexpr ScreenDescription kClassToggle{nullptr, kClassToggleWidgets};
// A rank range of the season reward pop-up and its reward cell.
inline constexpr ScreenWidget kSeasonRangeWidgets[] = {Part<UILabel>("Label_begin"), Part<UILabel>("Label_end"),
                                                       Part<UISprite>("Sprite_check", kHidden)};
inline constexpr ScreenDescription kSeasonRange{nullptr, kSeasonRangeWidgets};
inline constexpr ScreenWidget kSeasonRewardWidgets[] = {Part<UISprite>("Sprite"), Part<UILabel>("Label")};
inline constexpr ScreenDescription kSeasonReward{nullptr, kSeasonRewardWidgets};

inline constexpr ScreenRows kDays{"PanelTop/Texture/Day", "", 3, &kDay};
inline constexpr ScreenRows kClassCells{"PanelGrade/Class", "", 6, &kClassCell};
inline constexpr ScreenRows kFinalRows{"PanelFinalReward/RankList", "", 6, &kFinalRow};
inline constexpr ScreenRows kDailyRanks{"PanelDailyRewardPopup", "Rank", 6, &kDailyRank};
inline constexpr ScreenRows kClassToggles{"PanelClassReward", "Toggle", 6, &kClassToggle};
inline constexpr ScreenRows kClassRewardTables{"PanelClassReward", "RewardTable", 6, &kClassRewardTable};
inline constexpr ScreenRows kSeasonRanges{"SeasonRewardPopup", "Rank", 5, &kSeasonRange};
inline constexpr ScreenRows kSeasonRewards{"SeasonRewardPopup", "Reward", 5, &kSeasonReward};
inline constexpr ScreenRows kRows[] = {kDays,        kClassCells,        kFinalRows,    kDailyRanks,
                                       kClassToggles, kClassRewardTables, kSeasonRanges, kSeasonRewards};

// The class ladder's animations, each an object with its clip.
inline constexpr struct {
    const char* object;
    const char* clip;
} kClassAnimations[] = {{"prefab_league_first", "Clip_first"},
                        {"prefab_league_up", "Clip_up"},
                        {"prefab_league_down", "Clip_down"},
                        {"prefab_league_stay", "Clip_stay"}};

// The buttons the dispatcher tells apart by their names: each sends "OnClick" with itself.
inline constexpr const char* kDispatchedButtons[] = {"PanelTop/Texture/Back", "PanelTop/Texture/History",
                                                     "PanelLeft/GO", "PanelLeft/ClsReward"};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanelBackground>("PanelBackground"),
    Part(kDispatchedButtons[0]),
    Part(kDispatchedButtons[1]),
    Part(kDispatchedButtons[2]),
    Part(kDispatchedButtons[3]),
    // The top bar.
    Bind<&C::goPanelTop>("PanelTop", kHidden),
    Part<UILabel>("PanelTop/Texture/Title"),
    Part<UILabel>("PanelTop/Texture/RemainTime/Sprite/Hour"),
    Part<UILabel>("PanelTop/Texture/RemainTime/Sprite/Min"),
    Part<SendClockManager>("PanelTop/Texture/RemainTime/SandGlass"),
    Part("PanelTop/Texture/History/Sprite", kHidden),
    // The left bar: the standings badge and the tracks.
    Bind<&C::goPanelLeft>("PanelLeft", kHidden),
    Bind<&C::goLeagueRank>("PanelLeft/LeagueRank"),
    Part<UISprite>("PanelLeft/LeagueRank"),
    Part<UILabel>("PanelLeft/LeagueRank/Label"),
    Part("PanelLeft/LeagueRank/Rank", kHidden),
    Part<UISprite>("PanelLeft/LeagueRank/Rank/RankNum"),
    Bind<&C::goTrackList>("PanelLeft/TrackList"),
    // The standings and the track ranks.
    Bind<&C::goPanelLeagueRank>("PanelLeagueRank", kHidden),
    Bind<&C::goLeagueRankList>("PanelLeagueRank/List"),
    Bind<&C::goPanelTrackRank>("PanelTrackRank", kHidden),
    Bind<&C::goTrackRankList>("PanelTrackRank/List"),
    Bind<&C::goLockTrackRankList>("PanelTrackRank/Lock", kHidden),
    Bind<&C::m_goWorldRankButton>("PanelTrackRank/WorldRank"),
    Part<UILabel>("PanelTrackRank/WorldRank/Label_worldRank_cnt", kHidden),
    Part("PanelTrackRank/WorldRank/Label_suffix", kHidden),
    Part("PanelTrackRank/WorldRank/Label_unRanked"),
    Bind<&C::goSeasonRank>("SeasonRank"),
    Part<UILabel>("SeasonRank/Label_worldRank_cnt", kHidden),
    Part("SeasonRank/Label_unRanked"),
    // The templates.
    Part("Prefabs", kHidden),
    Bind<&C::prefTrackInfo>(kTrackInfo),
    Bind<&C::prefLeagueRank>(kLeagueRankRow),
    Bind<&C::prefTrackRank>(kTrackRankRow),
    // The class ladder.
    Bind<&C::trPanelGrade>("PanelGrade", kHidden),
    Part("PanelGrade/Arrow"),
    Part("PanelGrade/Particle", kHidden),
    Part<UILabel>("PanelGrade/Desc"),
    Part("PanelGrade/prefab_league_first", kHidden),
    Part<UILabel>("PanelGrade/prefab_league_first/grade_new_Label"),
    Part("PanelGrade/prefab_league_up", kHidden),
    Part<UILabel>("PanelGrade/prefab_league_up/emblem_cover/Label"),
    Part<UILabel>("PanelGrade/prefab_league_up/grade_old_Label"),
    Part<UILabel>("PanelGrade/prefab_league_up/grade_new_Label"),
    Part("PanelGrade/prefab_league_down", kHidden),
    Part<UILabel>("PanelGrade/prefab_league_down/emblem_cover/Label"),
    Part<UILabel>("PanelGrade/prefab_league_down/grade_old_Label"),
    Part<UILabel>("PanelGrade/prefab_league_down/shield_new/grade_new_Label"),
    Part("PanelGrade/prefab_league_stay", kHidden),
    Part<UILabel>("PanelGrade/prefab_league_stay/emblem_cover/Label"),
    Part<UILabel>("PanelGrade/prefab_league_stay/Grade_Label"),
    // The final result.
    Bind<&C::trPanelFinalReward>("PanelFinalReward", kModal),
    Part<UILabel>("PanelFinalReward/Title/Class"),
    Part<UILabel>("PanelFinalReward/Title/Label"),
    Part<UISprite>("PanelFinalReward/Reward/RankLine/Rank"),
    Part("PanelFinalReward/Reward/Clover", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Clover/Label"),
    Part("PanelFinalReward/Reward/Trophy", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Trophy/Label"),
    Part("PanelFinalReward/Reward/Coupon", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Coupon/Label"),
    Part("PanelFinalReward/Reward/Coin", kHidden),
    Part<UILabel>("PanelFinalReward/Reward/Coin/Label"),
    // The daily reward and its rank pop-up.
    Bind<&C::trPanelDailyReward>("PanelDailyReward", kModal),
    Part<UILabel>("PanelDailyReward/Desc1"),
    Part("PanelDailyReward/Coin", kHidden),
    Part<UILabel>("PanelDailyReward/Coin/Label"),
    Part("PanelDailyReward/Coupon", kHidden),
    Part<UILabel>("PanelDailyReward/Coupon/Label"),
    Part("PanelDailyReward/Clover", kHidden),
    Part<UILabel>("PanelDailyReward/Clover/Label"),
    Part("PanelDailyReward/Trophy", kHidden),
    Part<UILabel>("PanelDailyReward/Trophy/Label"),
    Part("PanelDailyReward/Evol", kHidden),
    Part<UILabel>("PanelDailyReward/Evol/Label"),
    Bind<&C::trPanelDailyRewardPopup>("PanelDailyRewardPopup", kModal),
    Part<UILabel>("PanelDailyRewardPopup/Remain/RemainTime/Sprite/Hour"),
    Part<UILabel>("PanelDailyRewardPopup/Remain/RemainTime/Sprite/Min"),
    Part<SendClockManager>("PanelDailyRewardPopup/Remain/RemainTime/SandGlass"),
    // The class rewards and the season rewards.
    Bind<&C::trPanelClassReward>("PanelClassReward", kModal),
    Bind<&C::m_goSeasonRewardPopup>("SeasonRewardPopup", kModal),
};

inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClickWorldRankDetailButton>("PanelTrackRank/WorldRank"),
    Click<&C::OnClickSeasonRankDetailButton>("SeasonRank"),
    Click<&C::OnClickSeasonRewardButton>("SeasonRank/Reward"),
    Click<&C::OnCloseClass>("PanelGrade/OK"),
    Click<&C::OnFinalRewardClose>("PanelFinalReward/OK"),
    Click<&C::OnDailyRewardOk>("PanelDailyReward/OK"),
    Click<&C::OnDailyRewardClose>("PanelDailyReward/Close"),
    Click<&C::OnShowDailyReward>("PanelDailyReward/RankInfo"),
    Click<&C::OnCloseDailyReward>("PanelDailyRewardPopup/Close"),
    Click<&C::OnClassRewardClose>("PanelClassReward/Close"),
    Click<&C::OnCloseSeasonRewardPopup>("SeasonRewardPopup/Close"),
};
} // namespace UILeagueScreen

inline constexpr ScreenDescription kUILeagueScreen{"UILeague/League", UILeagueScreen::kWidgets,
                                                   UILeagueScreen::kButtons, UILeagueScreen::kNested,
                                                   UILeagueScreen::kRows};

constexpr const ScreenDescription& ScreenDescriptionOf(const UILeague*) {
    return kUILeagueScreen;
}

} // namespace Game
