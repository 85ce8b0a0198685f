// Assets/missions/WorldRankScreen.h
#pragma once
// The ranking screens' prefabs of the bundle "UIWorldRank": "LeagueWorldRank", "MissionWorldRank"
// and "LeagueSeasonRank" share the top bar with its back button, the two scroll views with their
// grids and the no-rank notice, and the ranking row's template they clone; the season screen adds
// its tabs, its reward button and the reward pop-up's rows. The ranking row, whose tap opens the
// player's profile and whose car opens the car's; the main scene's "Panel-UserInfoPopup"; the
// mission stage's compact ranking panel.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace WorldRankScreen {
using C = WorldRankScreenLayout;
// RankingScrollList sits on an object that must be called "Grid": StartLists reaches each list by
// that child name under the bound scroll view, so the last part of this path and of kPlayerGrid
// cannot change alone.
inline constexpr const char* kTopGrid = "Panel-Mid/TopRank/Grid";
inline constexpr const char* kPlayerGrid = "Panel-Mid/PlayerRank/Grid";
inline constexpr const char* kRowTemplate = "RowTemplate";
// Both panels start hidden and are shown by LoadAtlas once the atlas is in and the lists are
// started. The no-rank notice starts hidden too, and StartLists decides on it from the player's
// table.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_goPanelTop>("Panel-Top", kHidden),
    Bind<&C::m_goBackButton>("Panel-Top/Button_back"),
    Bind<&C::m_spBackButton_Pressed>("Panel-Top/Button_back/Sprite_pressed", kHidden),
    Bind<&C::m_goPanelMid>("Panel-Mid", kHidden),
    Bind<&C::m_goTopRankScrollView>("Panel-Mid/TopRank"),
    Part<RankingScrollList>(kTopGrid),
    Bind<&C::m_goPlayerRankScrollView>("Panel-Mid/PlayerRank"),
    Part<RankingScrollList>(kPlayerGrid),
    Bind<&C::m_lbNoRank>("Panel-Mid/Label_noRank", kHidden),
};
} // namespace WorldRankScreen

// The league and mission screens share one widget table and differ only in prefab. Neither lists a
// button, because InitButtons wires the back button at run time.
inline constexpr ScreenDescription kLeagueWorldRankScreen{"UIWorldRank/LeagueWorldRank", WorldRankScreen::kWidgets};
inline constexpr ScreenDescription kMissionWorldRankScreen{"UIWorldRank/MissionWorldRank", WorldRankScreen::kWidgets};

// The pointer is unnamed and never read; its type alone picks the overload, so the description is
// known at compile time. A further screen type needs an overload of its own.
constexpr const ScreenDescription& ScreenDescriptionOf(const UILeagueWorldRank*) {
    return kLeagueWorldRankScreen;
}
constexpr const ScreenDescription& ScreenDescriptionOf(const UIMissionWorldRank*) {
    return kMissionWorldRankScreen;
}

namespace LeagueSeasonRankScreen {
using S = UILeagueSeasonRank;
// The reward handler reads row i from table key i + 1, so five rows cover keys 1 to 5 and a sixth
// key would not be displayed.
inline constexpr int32_t kRewardRows = 5;
// Only what the season screen adds is listed here; the panels, lists and notice it shares with the
// other two come in through kNested.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&S::m_tgCurrent>("Panel-Top/Tab_current"),
    Part<UILabel>("Panel-Top/Tab_current/Label"),
    Bind<&S::m_tgLast>("Panel-Top/Tab_last"),
    Part<UILabel>("Panel-Top/Tab_last/Label"),
    Bind<&S::m_goSeasonRewardPopup>("Panel-Reward", kHidden),
};
// Both tabs carry a toggle as well as a click, so a pressed tab has already switched itself when
// its handler runs. That is why waitForTabList may have to switch the former one back on.
inline constexpr ScreenButton kButtons[] = {
    Click<&S::OnTabCurrunt>("Panel-Top/Tab_current"),
    Click<&S::OnTabLast>("Panel-Top/Tab_last"),
    Click<&S::OnClickSeasonRewardButton>("Panel-Top/Button_reward"),
    Click<&S::OnCloseSeasonRewardPopup>("Panel-Reward/Button_close"),
};
// The reward handler finds these parts by the same names. The check mark starts hidden and is
// shown on the row whose range holds the player's rank.
inline constexpr ScreenWidget kRewardRankParts[] = {
    Part<UILabel>("Label_begin"),
    Part<UILabel>("Label_end"),
    Part<UISprite>("Sprite_check", kHidden),
};
// A null prefab path marks a description that is only used inside another one, here once for every
// reward row.
inline constexpr ScreenDescription kRewardRank{nullptr, kRewardRankParts};
inline constexpr ScreenWidget kRewardCellParts[] = {
    Part<UISprite>("Sprite"),
    Part<UILabel>("Label"),
};
inline constexpr ScreenDescription kRewardCell{nullptr, kRewardCellParts};
inline constexpr ScreenDescription kShared{nullptr, WorldRankScreen::kWidgets};
inline constexpr ScreenNested kNested[] = {{"", &kShared}};
// The two row sets run in step: entry i of the first shows a rank range and entry i of the second
// shows what that range earns, so both take the same count.
inline constexpr ScreenRows kRows[] = {
    {"Panel-Reward", "Rank", kRewardRows, &kRewardRank},
    {"Panel-Reward", "Reward", kRewardRows, &kRewardCell},
};
} // namespace LeagueSeasonRankScreen

inline constexpr ScreenDescription kLeagueSeasonRankScreen{"UIWorldRank/LeagueSeasonRank", LeagueSeasonRankScreen::kWidgets,
                                                           LeagueSeasonRankScreen::kButtons, LeagueSeasonRankScreen::kNested,
                                                           LeagueSeasonRankScreen::kRows};

constexpr const ScreenDescription& ScreenDescriptionOf(const UILeagueSeasonRank*) {
    return kLeagueSeasonRankScreen;
}

// The row every ranking list clones; a tap on it opens the player's profile, on its car the car's.
namespace WorldRankRowScreen {
using T = UserDetailInfoScrollItemTrigger;
// A fresh clone looks like an ordinary row: ForNormal and Background1 are visible, while
// ForTop123, Background2 and the six type sprites are hidden. Code that fills a row has to switch
// these parts itself.
inline constexpr ScreenWidget kWidgets[] = {
    Part("CarInfo"),
    Part<UITexture>("CarInfo/Texture-CarIcon"),
    Part<UISprite>("CarInfo/Type1", kHidden),
    Part<UISprite>("CarInfo/Type2", kHidden),
    Part<UISprite>("CarInfo/Type3", kHidden),
    Part<UISprite>("CarInfo/Type4", kHidden),
    Part<UISprite>("CarInfo/Type5", kHidden),
    Part<UISprite>("CarInfo/Type6", kHidden),
    Part<UILabel>("CarInfo/Label-Lv"),
    Part<UISprite>("Background1"),
    Part<UISprite>("Background2", kHidden),
    Part<UILabel>("Label-NickName"),
    Part("ForNormal"),
    Part<UILabel>("ForNormal/Label_rank_normal"),
    Part<UILabel>("ForNormal/Label_th"),
    Part("ForTop123", kHidden),
    Part<UILabel>("ForTop123/Label-Ranking_top123"),
    Part<UILabel>("ForTop123/Label_th"),
    Part<UISprite>("ForTop123/Sprite_top_trophy"),
    Part<UILabel>("Label-Time"),
    Part<UILabel>("Label_country"),
    Part<UITexture>("Texture-Flag"),
};
// The handler works from the playerNo held by the trigger on the row, so every clone needs its own
// number set. The car's tap is not wired in this table.
inline constexpr ScreenButton kButtons[] = {
    Click<&T::OnUserClicked>(""),
};
} // namespace WorldRankRowScreen

inline constexpr ScreenDescription kWorldRankRowScreen{"UIWorldRank/WorldRankItem", WorldRankRowScreen::kWidgets,
                                                       WorldRankRowScreen::kButtons};

// The main scene's profile pop-up.
namespace UserInfoPopupScreen {
using U = UIUserInfoPopupManager;
// Everything visible hangs under "UserInfo", the one part that starts hidden, so showing or hiding
// that object does the same for all sections at once.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&U::m_goUserInfo>("UserInfo", kHidden),
    Bind<&U::m_goBaseInfo>("UserInfo/BaseInfo"),
    Part<UILabel>("UserInfo/BaseInfo/Label_nick"),
    Part<UISprite>("UserInfo/BaseInfo/Sprite_lv"),
    Part<UILabel>("UserInfo/BaseInfo/Sprite_lv/Label_value"),
    Bind<&U::m_goLeagueInfo>("UserInfo/LeagueInfo"),
    Part<UILabel>("UserInfo/LeagueInfo/Label_class_name"),
    Part<UILabel>("UserInfo/LeagueInfo/Label_season_rank"),
    Bind<&U::m_goClanInfo>("UserInfo/ClanInfo"),
    Part<UILabel>("UserInfo/ClanInfo/Label_clan_name"),
    Part<UILabel>("UserInfo/ClanInfo/Label_clan_rank"),
    Bind<&U::m_txDriverIcon>("UserInfo/Driver"),
    Part<UISprite>("UserInfo/Driver/Sprite_grade"),
    Part<UILabel>("UserInfo/Driver/Label_lv"),
    Part<UILabel>("UserInfo/Driver/Label_name"),
    Part<UITexture>("UserInfo/Driver/Texture_frame"),
    Bind<&U::m_txMechanicIcon>("UserInfo/Mechanic"),
    Part<UISprite>("UserInfo/Mechanic/Sprite_grade"),
    Part<UILabel>("UserInfo/Mechanic/Label_lv"),
    Part<UILabel>("UserInfo/Mechanic/Label_name"),
    Part<UITexture>("UserInfo/Mechanic/Texture_frame"),
    Part<UILabel>("UserInfo/Mechanic/Label_mechanic"),
};
// Both handlers end in CloseButtonAction, so OK and close have the same effect.
inline constexpr ScreenButton kButtons[] = {
    Click<&U::OnClickOKButton>("UserInfo/Button_ok"),
    Click<&U::OnClickCloseButton>("UserInfo/Button_close"),
};
} // namespace UserInfoPopupScreen

inline constexpr ScreenDescription kUserInfoPopupScreen{nullptr, UserInfoPopupScreen::kWidgets,
                                                        UserInfoPopupScreen::kButtons};

// The mission stage's compact ranking: three top rows, three round the player, the player's own.
namespace SimpleWorldRankScreen {
inline constexpr ScreenWidget kRowParts[] = {
    Part<UILabel>("Label_car_lv"),
    Part<UILabel>("Label_nickname"),
    Part<UILabel>("Label_rank_value"),
    Part<UILabel>("Label_time_record"),
    Part<UISprite>("Sprite_carGrade"),
};
inline constexpr ScreenDescription kRow{nullptr, kRowParts};
// The player's own line has just a nickname and a rank; unlike the six list rows it has no place
// for a car or a time.
inline constexpr ScreenWidget kWidgets[] = {
    Part<UILabel>("PlayerRank/Label_nickname"),
    Part<UILabel>("PlayerRank/Label_rank_value"),
};
// Init and OnWorldRank look the rows up as "TopRankList/1" to "TopRankList/3", and likewise for
// the other list. Their loops have the bound 3 written in, so a new count here must be made there
// too.
inline constexpr ScreenRows kRows[] = {
    {"TopRankList", "", 3, &kRow},
    {"PlayerRankList", "", 3, &kRow},
};
} // namespace SimpleWorldRankScreen

// The two empty braces stand for the buttons and the nested descriptions, which keeps the rows in
// their own argument position.
inline constexpr ScreenDescription kSimpleWorldRankScreen{nullptr, SimpleWorldRankScreen::kWidgets, {}, {},
                                                          SimpleWorldRankScreen::kRows};

} // namespace Game
