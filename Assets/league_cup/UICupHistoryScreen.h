// Assets/league_cup/UICupHistoryScreen.h
#pragma once
// The cup history's prefab "UICup"/"UIChallengeCupHistory": the top bar (title, subtitle, both back
// buttons, the coupon count in the trophy box with its shop button, the coins), the class and rank
// lists in their scroll views at the screen's root, so that an item's messages reach the screen,
// and the header clone's parent. Its lists copy the cup screen's class item and rank row.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupHistory.h"
#include "Assets/league_cup/UICupMainScreen.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"

namespace Game {

namespace UICupHistoryScreen {
using H = UICupHistory;
inline constexpr const char* kClassView = UICupMainScreen::kClassView;
inline constexpr const char* kDetailView = UICupMainScreen::kDetailView;
inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Bind<&H::m_lbTitle>("Panel_top/Label_title"),
    Bind<&H::m_lbSubTitle>("Panel_top/Label_subTitle"),
    Bind<&H::m_goTopBackButtonMain>(UICupMainScreen::kBackMain),
    Bind<&H::m_spTopBackButtonMain_Pressed>("Panel_top/Button_backMain/Sprite_pressed", kHidden),
    Bind<&H::m_goTopBackButtonDetail>(UICupMainScreen::kBackDetail, kHidden),
    Bind<&H::m_spTopBackButtonDetail_Pressed>("Panel_top/Button_backDetail/Sprite_pressed", kHidden),
    Part("Panel_top/Trophy"),
    Bind<&H::m_lbTrophyCnt>("Panel_top/Trophy/Label_count"),
    Bind<&H::m_spTrophyButton_Pressed>("Panel_top/Trophy/Sprite_pressed", kHidden),
    Part("Panel_top/Coin"),
    Bind<&H::m_lbCoinCnt>("Panel_top/Coin/Label_count"),
    Part<UIPanel>(UICupMainScreen::kClassView),
    Part<UICupClassScrollManager>(UICupMainScreen::kClassGrid),
    Part<UIPanel>(UICupMainScreen::kDetailView),
    Part<UICupDetailScrollManager>(UICupMainScreen::kDetailGrid),
    Part("Panel_mid"),
    Bind<&H::m_goDummyParent>("Panel_mid/DummyParent"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&H::OnTrophyButtonClicked>("Panel_top/Trophy/Button"),
};
} // namespace UICupHistoryScreen

inline constexpr ScreenDescription kUICupHistoryScreen{"UICup/UIChallengeCupHistory", UICupHistoryScreen::kWidgets,
                                                       UICupHistoryScreen::kButtons};

} // namespace Game
