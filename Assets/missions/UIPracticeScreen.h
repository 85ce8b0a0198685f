// Assets/missions/UIPracticeScreen.h
#pragma once
// The practice screen's prefab "UIPractice"/"Practice": the top bar with the title and Back; the
// middle panel with the four tabs, the chosen track's laps, best time, name, thumbnail and icons,
// the reverse toggle and Go, and the four lists named as their tabs, each a clipped scroll view
// with its "Grid". And the list's row prefab: four tracks "Toggle_0" to "Toggle_3", each with its
// thumbnail, name and the overlay of a track not yet raced.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/UIPracticeMain.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace UIPracticeScreen {
using C = UIPracticeMain;
// In the order of the screen's list array: the tabs' table.
inline constexpr const char* kTabs[] = {"Panel_mid/Tab_onroad", "Panel_mid/Tab_offroad", "Panel_mid/Tab_onrain",
                                        "Panel_mid/Tab_offrain"};
inline constexpr const char* kLists[] = {"List_onRoad", "List_offRoad", "List_onRain",
                                         "List_offRain"};
inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Bind<&C::m_lbTitle>("Panel_top/Label_title"),
    Part("Panel_mid", kHidden),
    Part(kTabs[0]),
    Part(kTabs[1]),
    Part(kTabs[2]),
    Part(kTabs[3]),
    Bind<&C::m_lbLap>("Panel_mid/Label_lap"),
    Bind<&C::m_lbRaceTime>("Panel_mid/Label_raceTime"),
    Bind<&C::m_lbMapName>("Panel_mid/Label_mapName"),
    Bind<&C::m_txThumnail>("Panel_mid/Texture_thumbnail"),
    Bind<&C::m_spTrackAttrib_Left>("Panel_mid/Sprite_attribLeft", kHidden),
    Bind<&C::m_spTrackAttrib_Right>("Panel_mid/Sprite_attribRight", kHidden),
    Bind<&C::m_tgRevers>("Panel_mid/Toggle_reverse"),
    Bind<&C::m_lbGobutton>("Panel_mid/Button_go/Label"),
    Part(kLists[0]),
    Part("List_onRoad/Grid"),
    Part(kLists[1]),
    Part("List_offRoad/Grid"),
    Part(kLists[2]),
    Part("List_onRain/Grid"),
    Part(kLists[3]),
    Part("List_offRain/Grid"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>("Panel_top/Button_back"),
    Click<&C::OnGoButtonClicked>("Panel_mid/Button_go"),
};
} // namespace UIPracticeScreen

inline constexpr ScreenDescription kUIPracticeScreen{"UIPractice/Practice", UIPracticeScreen::kWidgets,
                                                     UIPracticeScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIPracticeMain*) {
    return kUIPracticeScreen;
}

// A row of four tracks; each track's manager, toggle and button the builder puts on its object.
namespace PracticeMapRowScreen {
inline constexpr int32_t kItems = 4;
inline constexpr ScreenWidget kWidgets[] = {
    Part("Toggle_0", kHidden),
    Part<UITexture>("Toggle_0/Texture_thumb"),
    Part<UILabel>("Toggle_0/Label_name"),
    Part<UISprite>("Toggle_0/Sprite_disable", kHidden),
    Part("Toggle_1", kHidden),
    Part<UITexture>("Toggle_1/Texture_thumb"),
    Part<UILabel>("Toggle_1/Label_name"),
    Part<UISprite>("Toggle_1/Sprite_disable", kHidden),
    Part("Toggle_2", kHidden),
    Part<UITexture>("Toggle_2/Texture_thumb"),
    Part<UILabel>("Toggle_2/Label_name"),
    Part<UISprite>("Toggle_2/Sprite_disable", kHidden),
    Part("Toggle_3", kHidden),
    Part<UITexture>("Toggle_3/Texture_thumb"),
    Part<UILabel>("Toggle_3/Label_name"),
    Part<UISprite>("Toggle_3/Sprite_disable", kHidden),
};
} // namespace PracticeMapRowScreen

inline constexpr ScreenDescription kPracticeMapRowScreen{"UIPractice/PracticeMapRow", PracticeMapRowScreen::kWidgets};

} // namespace Game
