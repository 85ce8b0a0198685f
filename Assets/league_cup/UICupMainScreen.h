// Assets/league_cup/UICupMainScreen.h
#pragma once
// The cup screen's prefab "UICup"/"UIChallengeCup": the top bar (title, subtitle, both back
// buttons, trophy, coin and coupon boxes, battery, help), the middle (the two tabs, the class and
// rank lists in their scroll views, the header clone's parent, the point level), the bottom's start
// and last-result buttons, and the point reward pop-up of two columns of five cells and four page
// tabs. Beside it the class item "UICup/CupClassItem" and the rank row "UICup/CupRankRow" the lists
// copy.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupDetailScrollItemManager.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupMain.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UICupMainScreen {
using C = UICupMain;
// These paths start at the prefab's root, and the grid's path is the view's path plus one step.
// That step matters: StretchList and ScrollViewOf in UICupScrollLists.cpp take the list's direct
// parent as the view that carries the UIPanel and the UIScrollView. An object put between the two
// would leave the clip region unset and the scrolling untouched.
inline constexpr const char* kClassView = "Scroll View_cupClassScrollView";
inline constexpr const char* kClassGrid = "Scroll View_cupClassScrollView/Grid";
inline constexpr const char* kDetailView = "Scroll View_cupDetailScrollView";
inline constexpr const char* kDetailGrid = "Scroll View_cupDetailScrollView/Grid";
// The four button paths from here on are used as they stand in kWidgets, but their
// "Sprite_pressed" children are spelled out there in full. A renamed button therefore needs both
// its constant and its child's path changed. None of the four has an entry in kButtons, so that
// table gives them no click method.
inline constexpr const char* kBackMain = "Panel_top/Button_backMain";
inline constexpr const char* kBackDetail = "Panel_top/Button_backDetail";
inline constexpr const char* kStart = "Panel_bot/Button_start";
inline constexpr const char* kLastResult = "Panel_bot/Button_lastResult";

// One reward cell of the point pop-up, with paths relative to the cell. The cells use Part and not
// Bind because ten of them share this one table, so no single field of UICupMain could stand for
// "Label_lv". Of the two item sprites only the common one is marked hidden at the start.
inline constexpr ScreenWidget kCell[] = {
    Part("Sprite_checked", kHidden), Part("Dim", kHidden),      Part<UILabel>("Label_lv"),
    Part<UILabel>("Label_cnt"),      Part<UISprite>("Sprite_item"), Part<UISprite>("Sprite_item_comm", kHidden),
};
// The null first member is the place where the full screens below give their prefab path. A cell
// has none, since it is found inside its column through kRows, which keeps this object's address.
inline constexpr ScreenDescription kCellLook{nullptr, kCell};
// One page tab of the pop-up. The selected mark starts hidden on all four tabs, so the code that
// opens a page has to show the mark of its own tab.
inline constexpr ScreenWidget kIndex[] = {Part("Sprite_selected", kHidden), Part<UILabel>("Label_index")};
inline constexpr ScreenDescription kIndexLook{nullptr, kIndex};

// Bind ties a path to a field of UICupMain, while Part names an object that no field holds. The
// three panels are marked hidden, and within them the unmarked parts make up the first view: main
// back button, trophy, coin. The detail back button, subtitle, coupon box, start and last-result
// buttons have to be shown one by one. Both scroll views sit at the root and not under
// "Panel_mid", so hiding that panel does not hide the lists.
inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Bind<&C::m_lbTopTitle>("Panel_top/Label_title"),
    Bind<&C::m_lbTopSubTitle>("Panel_top/Label_subTitle", kHidden),
    Bind<&C::m_goTopBackButtonMain>(kBackMain),
    Bind<&C::m_spTopBackButtonMain_Pressed>("Panel_top/Button_backMain/Sprite_pressed", kHidden),
    Bind<&C::m_goTopBackButtonDetail>(kBackDetail, kHidden),
    Bind<&C::m_spTopBackButtonDetail_Pressed>("Panel_top/Button_backDetail/Sprite_pressed", kHidden),
    Bind<&C::m_goTitleTrophy>("Panel_top/Trophy"),
    Bind<&C::m_lbTrophyCnt>("Panel_top/Trophy/Label_count"),
    Bind<&C::m_goTitleCoin>("Panel_top/Coin"),
    Bind<&C::m_lbCoinCnt>("Panel_top/Coin/Label_count"),
    Bind<&C::m_goTitleCoupon>("Panel_top/Coupon", kHidden),
    Bind<&C::m_lbCouponCnt>("Panel_top/Coupon/Label_count"),
    Bind<&C::goBattery>("Panel_top/Battery"),
    Bind<&C::lbBatteryCnt>("Panel_top/Battery/Label_count"),
    Bind<&C::goBatteryTimer>("Panel_top/Battery/Timer"),
    Bind<&C::lbBatteryTime>("Panel_top/Battery/Timer/Label_time"),
    Bind<&C::goBatteryFullIcon>("Panel_top/Battery/FullIcon", kHidden),
    Bind<&C::m_goHelp>("Panel_top/Help"),
    Part("Panel_mid", kHidden),
    Bind<&C::m_tgBasic>("Panel_mid/Tab_basic"),
    Part<UILabel>("Panel_mid/Tab_basic/Label"),
    Bind<&C::m_tgExpert>("Panel_mid/Tab_expert"),
    Part<UILabel>("Panel_mid/Tab_expert/Label"),
    Part<UIPanel>(kClassView),
    Part<UICupClassScrollManager>(kClassGrid),
    Part<UIPanel>(kDetailView),
    Part<UICupDetailScrollManager>(kDetailGrid),
    Bind<&C::m_goDummyParent>("Panel_mid/DummyParent"),
    Bind<&C::m_goCupPointGroup>("Panel_mid/CupPoint", kHidden),
    Bind<&C::m_lbPointLv>("Panel_mid/CupPoint/Label_lv"),
    Bind<&C::m_spPointLv>("Panel_mid/CupPoint/Sprite_lv"),
    Bind<&C::m_lbPointDetail>("Panel_mid/CupPoint/Label_detail"),
    Bind<&C::m_spPoint>("Panel_mid/CupPoint/Sprite_point"),
    Bind<&C::m_slPointExp>("Panel_mid/CupPoint/Slider"),
    Bind<&C::m_spRewardType>("Panel_mid/CupPoint/Sprite_reward", kHidden),
    Bind<&C::m_spRewardTypeCommon>("Panel_mid/CupPoint/Sprite_rewardCommon", kHidden),
    Bind<&C::m_goSkipper>("Panel_mid/CupPoint/Skipper", kHidden),
    Part("Panel_bot", kHidden),
    Bind<&C::m_goStartButton>(kStart, kHidden),
    Bind<&C::m_spStartButton_Pressed>("Panel_bot/Button_start/Sprite_pressed", kHidden),
    Bind<&C::m_goLastResultButton>(kLastResult, kHidden),
    Bind<&C::m_spLastResultButton_Pressed>("Panel_bot/Button_lastResult/Sprite_pressed", kHidden),
    Bind<&C::m_goCupPointPopup>("PointPopup", kModal),
    Bind<&C::m_goItems>("PointPopup/Items"),
    Part("PointPopup/Items/Column_1"),
    Part("PointPopup/Items/Column_2"),
    Bind<&C::m_goIndexes>("PointPopup/Indexes"),
    Bind<&C::m_scmSandClock>("PointPopup/SandClock"),
    Part<UILabel>("PointPopup/SandClock/Label_hour"),
    Part<UILabel>("PointPopup/SandClock/Label_minute"),
};
// Each entry ties one method of UICupMain to a touch object, which is mostly a child of the widget
// it serves: the tab holds the UIToggle and its "Button" child takes the click. The effect
// skipper's button lies under "Skipper", which starts hidden, so it can be pressed only while that
// object is shown. The help object has a field but no entry here.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnTrophyButtonClicked>("Panel_top/Trophy/Button"),
    Click<&C::OnToggleBasicClick>("Panel_mid/Tab_basic/Button"),
    Click<&C::OnToggleExpertClick>("Panel_mid/Tab_expert/Button"),
    Click<&C::OpenPointRewardPopup>("Panel_mid/CupPoint/Button_reward"),
    Click<&C::OnExpEffectSkip>("Panel_mid/CupPoint/Skipper/Button"),
    Click<&C::ClosePointRewardPopup>("PointPopup/Button_close"),
};
// Each entry gives the parent's path, the start of the child names, the number of children and the
// look they share. The columns make 2 x 5 = 10 cells with one kCellLook, so a change to kCell
// reaches all ten. The three parents are also listed in kWidgets, and their paths have to agree in
// both tables.
inline constexpr ScreenRows kRows[] = {
    {"PointPopup/Items/Column_1", "row_", 5, &kCellLook},
    {"PointPopup/Items/Column_2", "row_", 5, &kCellLook},
    {"PointPopup/Indexes", "", 4, &kIndexLook},
};

// The class item; its own touch and the retry button's are bound when it is filled.
namespace ClassItem {
using I = CupClassScrollItemManager;
// Paths here are relative to the item's own root. The same item serves the normal, expert and
// history lists, so the parts that belong to just some of them start hidden and the fill turns on
// what applies. Hiding a group covers its children: "Locked" takes the pivot, the locker and the
// level label with it. The five pips are named without a field of their own and can be reached
// through m_goChanceCounter.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&I::m_spClass>("Sprite_class"),
    Bind<&I::m_txTrackThumb>("Texture_thumb", kHidden),
    Bind<&I::m_spExpertMidBg>("Sprite_expertMid", kHidden),
    Bind<&I::m_spExpertBotBg>("Sprite_expertBot", kHidden),
    Bind<&I::m_spClassShield>("Sprite_shield"),
    Bind<&I::m_lbClassNo>("Label_classNo"),
    Bind<&I::m_lbTrackName>("Label_trackName"),
    Bind<&I::m_lbLap>("Label_lap"),
    Bind<&I::m_lbLapCnt>("Label_lapCount"),
    Bind<&I::m_spTrackAttrib_Left>("Sprite_attribLeft"),
    Bind<&I::m_spTrackAttrib_Right>("Sprite_attribRight"),
    Bind<&I::m_spSuite_Left>("Sprite_suiteLeft", kHidden),
    Bind<&I::m_spSuite_Right>("Sprite_suiteRight", kHidden),
    Bind<&I::m_spHurdle>("Sprite_hurdle", kHidden),
    Bind<&I::m_spRain>("Sprite_rain", kHidden),
    Bind<&I::m_spTimerBgNormal>("Sprite_timerNormal", kHidden),
    Bind<&I::m_spTimerBgHistory>("Sprite_timerHistory", kHidden),
    Bind<&I::m_spSendClock>("Sprite_sendClock", kHidden),
    Bind<&I::m_lbHoure>("Label_hour"),
    Bind<&I::m_lbMinuite>("Label_minute"),
    Bind<&I::m_lbDate>("Label_date", kHidden),
    Bind<&I::m_goChanceCounter>("ChanceCounter", kHidden),
    Part<UISprite>("ChanceCounter/Pip1"),
    Part<UISprite>("ChanceCounter/Pip2"),
    Part<UISprite>("ChanceCounter/Pip3"),
    Part<UISprite>("ChanceCounter/Pip4"),
    Part<UISprite>("ChanceCounter/Pip5"),
    Bind<&I::m_lbRemainCnt>("ChanceCounter/Label_count"),
    Bind<&I::m_goRetryButton>("Button_retry", kHidden),
    Bind<&I::m_goLocked>("Locked", kHidden),
    Bind<&I::m_trLockerPivot>("Locked/Pivot"),
    Bind<&I::m_spLocker>("Locked/Pivot/Sprite_locker"),
    Bind<&I::m_lbLimitLv>("Locked/Label_limitLv"),
    Bind<&I::m_spDim>("Sprite_dim", kHidden),
    Bind<&I::m_goPrizeInfo>("PrizeInfo", kHidden),
    Bind<&I::m_spContent>("PrizeInfo/Sprite_content"),
    Bind<&I::m_lbPrizeCnt>("PrizeInfo/Label_count"),
    Bind<&I::m_spPrizeIcon>("Sprite_prizeIcon", kHidden),
    Bind<&I::m_goT1CouponLimit>("T1Coupon", kHidden),
    Bind<&I::m_lbT1CouponRemainCnt>("T1Coupon/Label_remain"),
    Bind<&I::m_goRankInfo>("RankInfo", kHidden),
    Bind<&I::m_spRankArrow>("RankInfo/Sprite_arrow", kHidden),
    Bind<&I::m_lbRankNum>("RankInfo/Label_rank"),
    Bind<&I::m_lbRankDiff>("RankInfo/Label_diff"),
    Bind<&I::m_spCostInfo>("Sprite_cost", kHidden),
    Bind<&I::m_lbCostCnt>("Sprite_cost/Label_count"),
    Bind<&I::m_spJoined>("Sprite_joined", kHidden),
    Bind<&I::m_spSelectedLine>("Sprite_selectedLine", kHidden),
};
} // namespace ClassItem

namespace RankRow {
using R = CupDetailScrollItemManager;
// The row is shared by the class, expert and history rank lists. The arrow, the difference and
// every prize sprite start hidden, as do the prize count and the point group, so a row that wins
// nothing needs no clearing.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&R::m_spBg>("Sprite_bg"),
    Bind<&R::m_spBgOn>("Sprite_bgOn", kHidden),
    Bind<&R::m_goCarInfo>("CarInfo"),
    Bind<&R::m_spGrade>("CarInfo/Sprite_grade"),
    Bind<&R::m_lbCarLv>("CarInfo/Label_lv"),
    Bind<&R::m_txCarIcon>("CarInfo/Texture_car", kHidden),
    Bind<&R::m_goRankInfo>("RankInfo"),
    Bind<&R::m_lbRank>("RankInfo/Label_rank"),
    Bind<&R::m_spDiffArrow>("RankInfo/Sprite_arrow", kHidden),
    Bind<&R::m_lbDiff>("RankInfo/Label_diff", kHidden),
    Bind<&R::m_spPrizeExp>("RankInfo/Sprite_prizeExp", kHidden),
    Bind<&R::m_spPrizeCoupon>("RankInfo/Sprite_prizeCoupon", kHidden),
    Bind<&R::m_spPrizeCoin>("RankInfo/Sprite_prizeCoin", kHidden),
    Bind<&R::m_spPrizeTrophy>("RankInfo/Sprite_prizeTrophy", kHidden),
    Bind<&R::m_spPrizeCnt>("RankInfo/Sprite_prizeCount", kHidden),
    Bind<&R::m_lbPrizeCnt>("RankInfo/Label_prizeCount", kHidden),
    Bind<&R::m_txFlag>("Texture_flag", kHidden),
    Bind<&R::m_lbPlayerName>("Label_name"),
    Bind<&R::m_lbRaceTime>("Label_time"),
    Bind<&R::m_goPointGroup>("PointGroup", kHidden),
    Bind<&R::m_lbPoint>("PointGroup/Label_point"),
};
} // namespace RankRow
} // namespace UICupMainScreen

// The members are given by position: prefab path, widgets, buttons, an empty fourth one, rows. The
// empty braces keep kRows in the fifth place and cannot be dropped.
inline constexpr ScreenDescription kUICupMainScreen{"UICup/UIChallengeCup", UICupMainScreen::kWidgets,
                                                    UICupMainScreen::kButtons, {}, UICupMainScreen::kRows};
// UICupClassScrollManager::AddItem looks for a CupClassScrollItemManager on the copy it makes and
// destroys a copy without one.
inline constexpr ScreenDescription kCupClassItemScreen{"UICup/CupClassItem", UICupMainScreen::ClassItem::kWidgets};
// UICupDetailScrollManager::AddRow asks the same of this row with CupDetailScrollItemManager, and
// renames each copy after its rank.
inline constexpr ScreenDescription kCupRankRowScreen{"UICup/CupRankRow", UICupMainScreen::RankRow::kWidgets};

} // namespace Game
