// Assets/missions/UIMissionStageScreen.h
#pragma once
// The mission stage screen's prefab "UIMission"/"MissionStage": the top bar with the title,
// battery, back, world-rank, best-rank and help; the race list under the middle panel; the stage
// clear with its ranks, diamonds, rewards and buttons; the clear-info panel; the special-mission
// bonus pop-up; the tutorial guide. And the race entry's prefab, its Go and reset buttons calling
// the entry itself. Rows of arrays ("Diamond1" to "Diamond5" and the like) are parts the builder
// gathers into the screen's arrays.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/MissionStageItemManager.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace UIMissionStageScreen {
using C = UIMissionStage;
// Kept as a named constant because kButtons below uses it as the path for CloseStageRanking. Paths
// run from the prefab's root with "/" between node names, so moving the button to another panel
// means changing this string. The compiler can't check it against the prefab.
inline constexpr const char* kCloseButton = "Panel-StageClear/Button_close";
// The path serves kButtons directly, but the widget table spells out the same prefix again for
// labelEnableCoupon ("Panel-StageClear/Button_buyCard/Label_coupon"). If the button is renamed,
// change both places.
inline constexpr const char* kBuyCardButton = "Panel-StageClear/Button_buyCard";
// Matches two rows of parts in kWidgets: "Panel-Top/BestRank/Diamond1" to "Diamond5", and the same
// names under "Panel-StageClear". The table is written out by hand and doesn't read this number,
// so raising it to 6 also needs a "Diamond6" entry in both places.
inline constexpr int32_t kDiamonds = 5;
// Counts the "TrackRank1" to "TrackRank4" parts of the stage clear panel. A row takes two table
// entries, the row's node and the sprite at "Result/Rank" below it, so four rows make eight
// entries.
inline constexpr int32_t kTrackRows = 4;
// Covers two parallel sets in the clear-info panel, "Reward1" to "Reward5" and "Trophy1" to
// "Trophy5". A reward row has one label, while a trophy row has a label, a sprite and a hidden
// check mark. Both sets must grow or shrink together with this number.
inline constexpr int32_t kClearInfoRows = 5;
// Counts the check marks under "Panel-ClearInfo/BonusTrophy". These "Trophy1" to "Trophy3" nodes
// share their names with the main trophy rows, and only the longer path tells them apart.
inline constexpr int32_t kBonusTrophies = 3;
// Bind ties a path to a member of the screen, so a renamed or inaccessible member stops the build;
// Part lists a node without naming a member. Where a parent and its child both have entries, the
// parent comes first. Numbered rows start at 1, so zero-based index 4 is "Diamond5", but the
// tutorial's Character and Object nodes start at 0, so index 0 is "Character0". Flags are given
// per node: a label in a kHidden panel needs no flag of its own unless it must also stay hidden
// once the panel shows. The bonus pop-up is the one entry with kModal.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_goPanelTop>("Panel-Top", kHidden),
    Bind<&C::m_lbTitle>("Panel-Top/Label_title"),
    Bind<&C::goBattery>("Panel-Top/Battery"),
    Bind<&C::lbBatteryCnt>("Panel-Top/Battery/Label_count"),
    Bind<&C::goBatteryTimer>("Panel-Top/Battery/Timer"),
    Bind<&C::lbBatteryTime>("Panel-Top/Battery/Timer/Label_time"),
    Bind<&C::goBatteryFullIcon>("Panel-Top/Battery/FullIcon", kHidden),
    Bind<&C::m_goBackButtonMain>("Panel-Top/Button_back"),
    Bind<&C::m_spBackButtonPressed>("Panel-Top/Button_back/Sprite_pressed", kHidden),
    Bind<&C::m_goWorldRanking>("Panel-Top/WorldRank"),
    Bind<&C::m_spWordRankPressed>("Panel-Top/WorldRank/Sprite_pressed", kHidden),
    Bind<&C::m_lbWorldRankCnt>("Panel-Top/WorldRank/Label_rank"),
    Bind<&C::m_lbUnRanked>("Panel-Top/WorldRank/Label_unranked", kHidden),
    Bind<&C::m_lbSuffix>("Panel-Top/WorldRank/Label_suffix", kHidden),
    Bind<&C::m_spBestClearRank>("Panel-Top/BestRank/Sprite_rank"),
    Bind<&C::m_spBestRankSBg>("Panel-Top/BestRank/Sprite_sBg", kHidden),
    Part<UISprite>("Panel-Top/BestRank/Diamond1", kHidden),
    Part<UISprite>("Panel-Top/BestRank/Diamond2", kHidden),
    Part<UISprite>("Panel-Top/BestRank/Diamond3", kHidden),
    Part<UISprite>("Panel-Top/BestRank/Diamond4", kHidden),
    Part<UISprite>("Panel-Top/BestRank/Diamond5", kHidden),
    Bind<&C::m_goHelp>("Panel-Top/Button_help", kHidden),
    Bind<&C::m_goPanelMid>("Panel-Mid", kHidden),
    Bind<&C::m_goMissionStageItemList>("Panel-Mid/ItemList"),
    Bind<&C::m_goPanelBot>("Panel-Bot", kHidden),
    Bind<&C::panelStageClear>("Panel-StageClear", kHidden),
    Bind<&C::m_goClearRankAni_S>("Panel-StageClear/RankS", kHidden),
    Bind<&C::m_goClearRankAni_A>("Panel-StageClear/RankA", kHidden),
    Bind<&C::m_goClearRankAni_BCD>("Panel-StageClear/RankBCD", kHidden),
    Bind<&C::m_spBCD>("Panel-StageClear/RankBCD/Sprite_rank"),
    Part("Panel-StageClear/TrackRank1"),
    Part<UISprite>("Panel-StageClear/TrackRank1/Result/Rank"),
    Part("Panel-StageClear/TrackRank2"),
    Part<UISprite>("Panel-StageClear/TrackRank2/Result/Rank"),
    Part("Panel-StageClear/TrackRank3"),
    Part<UISprite>("Panel-StageClear/TrackRank3/Result/Rank"),
    Part("Panel-StageClear/TrackRank4"),
    Part<UISprite>("Panel-StageClear/TrackRank4/Result/Rank"),
    Part<UISprite>("Panel-StageClear/Diamond1", kHidden),
    Part<UISprite>("Panel-StageClear/Diamond2", kHidden),
    Part<UISprite>("Panel-StageClear/Diamond3", kHidden),
    Part<UISprite>("Panel-StageClear/Diamond4", kHidden),
    Part<UISprite>("Panel-StageClear/Diamond5", kHidden),
    Bind<&C::m_goReawrdCoupon>("Panel-StageClear/Reward"),
    Bind<&C::m_lbRewardCouponCnt>("Panel-StageClear/Reward/Label_coupon"),
    Bind<&C::m_spRewardCoupon>("Panel-StageClear/Reward/Sprite_coupon"),
    Bind<&C::m_lbRewardTrophyCnt>("Panel-StageClear/Reward/Label_trophy", kHidden),
    Bind<&C::m_spRewardTrophy>("Panel-StageClear/Reward/Sprite_trophy", kHidden),
    Bind<&C::m_lbRewardExpCnt>("Panel-StageClear/Reward/Label_exp", kHidden),
    Bind<&C::m_spRewardExp>("Panel-StageClear/Reward/Sprite_exp", kHidden),
    Bind<&C::m_goSimpleWorldRankInStageClear>("Panel-StageClear/WorldRank", kHidden),
    Part<UILabel>("Panel-StageClear/WorldRank/Label_rank_value"),
    Bind<&C::labelEnableCoupon>("Panel-StageClear/Button_buyCard/Label_coupon"),
    Bind<&C::m_goPanelClearInfo>("Panel-ClearInfo", kHidden),
    Part<UILabel>("Panel-ClearInfo/Reward1/Label_coupon"),
    Part<UILabel>("Panel-ClearInfo/Reward2/Label_coupon"),
    Part<UILabel>("Panel-ClearInfo/Reward3/Label_coupon"),
    Part<UILabel>("Panel-ClearInfo/Reward4/Label_coupon"),
    Part<UILabel>("Panel-ClearInfo/Reward5/Label_coupon"),
    Part<UILabel>("Panel-ClearInfo/Trophy1/Label_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy1/Sprite_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy1/Sprite_check", kHidden),
    Part<UILabel>("Panel-ClearInfo/Trophy2/Label_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy2/Sprite_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy2/Sprite_check", kHidden),
    Part<UILabel>("Panel-ClearInfo/Trophy3/Label_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy3/Sprite_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy3/Sprite_check", kHidden),
    Part<UILabel>("Panel-ClearInfo/Trophy4/Label_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy4/Sprite_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy4/Sprite_check", kHidden),
    Part<UILabel>("Panel-ClearInfo/Trophy5/Label_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy5/Sprite_trophy"),
    Part<UISprite>("Panel-ClearInfo/Trophy5/Sprite_check", kHidden),
    Bind<&C::m_goCITrophySPM>("Panel-ClearInfo/BonusTrophy", kHidden),
    Part<UISprite>("Panel-ClearInfo/BonusTrophy/Trophy1/Sprite_check", kHidden),
    Part<UISprite>("Panel-ClearInfo/BonusTrophy/Trophy2/Sprite_check", kHidden),
    Part<UISprite>("Panel-ClearInfo/BonusTrophy/Trophy3/Sprite_check", kHidden),
    Bind<&C::m_goSPMBonusPopup>("Panel-SPMBonus", kModal),
    Bind<&C::m_lbSPMBonusDesc>("Panel-SPMBonus/Label_desc"),
    Bind<&C::m_spSPMBonusGoods>("Panel-SPMBonus/Sprite_goods"),
    Bind<&C::m_goSPMBonusOkPressed>("Panel-SPMBonus/Button_ok/Sprite_pressed", kHidden),
    Bind<&C::m_goSPMBonusClosePressed>("Panel-SPMBonus/Button_close/Sprite_pressed", kHidden),
    Bind<&C::panelTutorial>("Panel-Tutorial", kHidden),
    Bind<&C::tutorialDimBG>("Panel-Tutorial/Sprite_dim"),
    Bind<&C::labelTutorial>("Panel-Tutorial/Label_comment"),
    Part("Panel-Tutorial/Character0", kHidden),
    Part<UITexture>("Panel-Tutorial/Character0/GuideIcon"),
    Part<UITexture>("Panel-Tutorial/Character0/GuideIcon2"),
    Part("Panel-Tutorial/Character1", kHidden),
    Part<UITexture>("Panel-Tutorial/Character1/GuideIcon"),
    Part<UITexture>("Panel-Tutorial/Character1/GuideIcon2"),
    Part("Panel-Tutorial/Object0", kHidden),
    Part("Panel-Tutorial/Object1", kHidden),
    Part("Panel-Tutorial/Object2", kHidden),
};
// Click takes a member function of the screen, so these presses are handled by UIMissionStage
// itself. A path here needn't appear in kWidgets: the two "Touch" areas, for example, are listed
// only as buttons. Several buttons sit below nodes that kWidgets marks kHidden, such as
// "Button_start" under "Object1" and "Button_finish" under "Object0". The back, world-rank and
// help nodes are bound as widgets but have no row here, so this table gives them no handler.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::CloseStageRanking>(kCloseButton),
    Click<&C::BuyCarCard>(kBuyCardButton),
    Click<&C::SkipRewardGage>("Panel-StageClear/Reward/Touch"),
    Click<&C::OnStageClearInfoClicked>("Panel-StageClear/Button_clearInfo"),
    Click<&C::OnStageClearInfoCloseClicked>("Panel-ClearInfo/Button_close"),
    Click<&C::OnSPMBonusOKClicked>("Panel-SPMBonus/Button_ok"),
    Click<&C::OnSPMBonusCloseClicked>("Panel-SPMBonus/Button_close"),
    Click<&C::SkipTutorialComment>("Panel-Tutorial/Touch"),
    Click<&C::StartTutorialRace>("Panel-Tutorial/Object1/Button_start"),
    Click<&C::TutorialFinish>("Panel-Tutorial/Object0/Button_finish"),
};
} // namespace UIMissionStageScreen

// Joins the prefab's name with the two tables, which must therefore be defined above. The array
// sizes are deduced, so a new row needs no count changed here. The tables have static storage, so
// references to them stay valid for the whole run.
inline constexpr ScreenDescription kUIMissionStageScreen{"UIMission/MissionStage", UIMissionStageScreen::kWidgets,
                                                         UIMissionStageScreen::kButtons};

// The parameter is unnamed and never read: its type alone picks this overload, so a null
// UIMissionStage pointer works as well as a live screen. That lets generic code get from a screen
// class to its description without an instance. Returning a reference is sound because the
// description is a namespace-scope constant, not a local.
constexpr const ScreenDescription& ScreenDescriptionOf(const UIMissionStage*) {
    return kUIMissionStageScreen;
}

// One race entry; its Go and reset buttons call the entry, which finds the screen above it.
namespace MissionStageItemScreen {
using T = MissionStageItemManager;
// Paths start at the entry's own root, not at the stage screen's, so "Sprite_rain" has no panel in
// front. The rank badge is hidden through its parent "RankBadge", a part with no member named
// here, while its two child sprites are bound and carry no flag; showing a result therefore means
// turning on the parent as well as setting the sprites. "Sprite_bg" occurs under both "Button_go"
// and "RankBadge", so the full path is needed to tell them apart.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&T::m_spStageBgOn>("Sprite_bgOn"),
    Bind<&T::m_spStageBgClear>("Sprite_bgClear"),
    Part<UISprite>("Sprite_bgClear/Sprite_check"),
    Bind<&T::m_spStageBgDisable>("Sprite_bgDisable", kHidden),
    Bind<&T::m_txTrackThumb>("Texture_thumb", kHidden),
    Bind<&T::m_lbTrackName>("Label_trackName"),
    Bind<&T::m_lbTrackLap>("Label_lap"),
    Bind<&T::m_lbTrackLapCnt>("Label_lapCount"),
    Bind<&T::m_spMapAttribLeft>("Sprite_attribLeft"),
    Bind<&T::m_spMapAttribRight>("Sprite_attribRight"),
    Bind<&T::m_spHurdle>("Sprite_hurdle", kHidden),
    Bind<&T::m_spRain>("Sprite_rain", kHidden),
    Bind<&T::m_spNew>("Sprite_new", kHidden),
    Bind<&T::m_lbMissionMode>("Label_mode"),
    Bind<&T::m_lbMissionDetail>("Label_detail"),
    Bind<&T::m_lbCarRecom>("Label_recommend"),
    Bind<&T::m_spCarRecomGrade>("Sprite_recommendGrade"),
    Bind<&T::m_lbCarRecomLv>("Label_recommendLv"),
    Bind<&T::m_lbCarRecomLvCnt>("Label_recommendLvCount"),
    Bind<&T::m_goButtonGo>("Button_go"),
    Bind<&T::m_spButtonGoBg>("Button_go/Sprite_bg"),
    Bind<&T::m_spButtonDisable>("Sprite_goDisable"),
    Part<UISprite>("RankBadge", kHidden),
    Bind<&T::m_spResultRankBg>("RankBadge/Sprite_bg"),
    Bind<&T::m_spResultRank>("RankBadge/Sprite_rank"),
    Bind<&T::m_goReset>("Button_reset", kHidden),
};
// Both handlers belong to MissionStageItemManager, so a press reaches the entry that was touched
// and the screen needs no index to know which race was meant. The two nodes are also bound in
// kWidgets as m_goButtonGo and m_goReset, so a renamed path must change in both tables. The reset
// button is flagged kHidden there, while Go is not.
inline constexpr ScreenButton kButtons[] = {
    Click<&T::OnStartButtonClicked>("Button_go"),
    Click<&T::OnResetButtonClicked>("Button_reset"),
};
} // namespace MissionStageItemScreen

// The entry is a prefab of its own, apart from "UIMission/MissionStage", so one constant
// description can serve every entry in the list; it holds no per-entry state. Both screens call
// their tables kWidgets and kButtons, so the namespace prefix is what selects the right pair. The
// ScreenDescriptionOf overload above takes a UIMissionStage and doesn't lead here.
inline constexpr ScreenDescription kMissionStageItemScreen{"UIMission/MissionStageItem",
                                                           MissionStageItemScreen::kWidgets,
                                                           MissionStageItemScreen::kButtons};

} // namespace Game
