// Assets/missions/UISpecialMissionScreen.h
#pragma once
// The special-mission screen's prefab "UIMission"/"UISpecialMissionMain": the top bar with the
// back and trophy buttons, the trophy count and the daily reset's clock; the scroll view whose
// "Grid" holds the list. And the entry's prefab: its touch area, difficulty, close-time clock, four
// race slots (check, thumbnail, uncheck effect) and five trophy slots (check, check effect). The
// slots are parts the builder gathers into the entry's arrays.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/SpecialMissionItemManager.h"
#include "Assets/missions/UISpecialMissionMain.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UISpecialMissionScreen {
using C = UISpecialMissionMain;
inline constexpr const char* kScrollView = "ScrollView";
inline constexpr const char* kGrid = "ScrollView/Grid";
inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Bind<&C::m_goTopBackButtonMain>("Panel_top/Button_back"),
    Bind<&C::m_spTopBackButtonMain_Pressed>("Panel_top/Button_back/Sprite_pressed", kHidden),
    Bind<&C::m_goTrophyButton>("Panel_top/Trophy"),
    Bind<&C::m_spTrophyButton_Pressed>("Panel_top/Trophy/Sprite_pressed", kHidden),
    Bind<&C::m_lbTrophyCnt>("Panel_top/Trophy/Label_count"),
    Bind<&C::m_goHelp>("Panel_top/Button_help"),
    Bind<&C::m_lbTrophyRemainHour>("Panel_top/Reset/Label_hour"),
    Bind<&C::m_lbTrophyRemainMin>("Panel_top/Reset/Label_min"),
    Bind<&C::m_scmSandClock>("Panel_top/Reset/SandClock"),
    Bind<&C::m_goMissionScrollView>(kScrollView),
    Part(kGrid),
};
} // namespace UISpecialMissionScreen

inline constexpr ScreenDescription kUISpecialMissionScreen{"UIMission/UISpecialMissionMain",
                                                           UISpecialMissionScreen::kWidgets};

constexpr const ScreenDescription& ScreenDescriptionOf(const UISpecialMissionMain*) {
    return kUISpecialMissionScreen;
}

// One special mission; its touch area's button message, which the prefab carries, goes to the
// screen its Start names.
namespace SpecialMissionItemScreen {
using T = SpecialMissionItemManager;
inline constexpr int32_t kRaceSlots = 4;
inline constexpr int32_t kTrophySlots = 5;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&T::m_goBg>("Bg"),
    Bind<&T::m_spBgPressed>("Bg/Sprite_pressed", kHidden),
    Bind<&T::m_spDifficultyNo>("Sprite_difficulty"),
    Bind<&T::m_lbDifficultyNo>("Label_difficulty"),
    Bind<&T::m_spTimerBgNormal>("Timer/Sprite_bg", kHidden),
    Bind<&T::m_lbHoure>("Timer/Label_hour", kHidden),
    Bind<&T::m_lbMinuite>("Timer/Label_min", kHidden),
    Bind<&T::m_spSendClock>("Timer/SendClock"),
    Part<UISprite>("Race1"),
    Part<UISprite>("Race1/check_blue", kHidden),
    Part<UITexture>("Race1/Texture_thumbnail", kHidden),
    Part("Race1/prefab_un_check"),
    Part<UISprite>("Race2"),
    Part<UISprite>("Race2/check_blue", kHidden),
    Part<UITexture>("Race2/Texture_thumbnail", kHidden),
    Part("Race2/prefab_un_check"),
    Part<UISprite>("Race3"),
    Part<UISprite>("Race3/check_blue", kHidden),
    Part<UITexture>("Race3/Texture_thumbnail", kHidden),
    Part("Race3/prefab_un_check"),
    Part<UISprite>("Race4"),
    Part<UISprite>("Race4/check_blue", kHidden),
    Part<UITexture>("Race4/Texture_thumbnail", kHidden),
    Part("Race4/prefab_un_check"),
    Part("Trophy1"),
    Part<UISprite>("Trophy1/check_blue", kHidden),
    Part("Trophy1/check_ani", kHidden),
    Part("Trophy2"),
    Part<UISprite>("Trophy2/check_blue", kHidden),
    Part("Trophy2/check_ani", kHidden),
    Part("Trophy3"),
    Part<UISprite>("Trophy3/check_blue", kHidden),
    Part("Trophy3/check_ani", kHidden),
    Part("Trophy4"),
    Part<UISprite>("Trophy4/check_blue", kHidden),
    Part("Trophy4/check_ani", kHidden),
    Part("Trophy5"),
    Part<UISprite>("Trophy5/check_blue", kHidden),
    Part("Trophy5/check_ani", kHidden),
};
} // namespace SpecialMissionItemScreen

inline constexpr ScreenDescription kSpecialMissionItemScreen{"UIMission/SpecialMissionItem",
                                                             SpecialMissionItemScreen::kWidgets};

} // namespace Game
