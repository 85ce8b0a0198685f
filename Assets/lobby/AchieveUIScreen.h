// Assets/lobby/AchieveUIScreen.h
#pragma once
// The achievement screen's prefab "UIAchievement"/"Achievement": the main panel with the balances,
// the trophy-shop and back buttons, the category bar of five toggles with their badges, the scroll
// view with its grid, and the reward pop-up; and the list's entry prefab, whose claim button
// forwards through the entry's own trigger.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/lobby/AchieveUIManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace AchieveUIScreen {
using C = AchieveUIManager;
// Each path runs from the prefab's root, and objects such as "Top" or "Button_back" appear only as
// steps inside longer paths. Bind names the AchieveUIManager field that goes with a widget; Part
// names a component type and no field, so code that wants one of those has to reach it another
// way. The manager's categoryToggle and atlasAchieve have no row here. The five Toggle_N groups go
// with kCategoryCount: a sixth category would need its toggle, caption, badge and count rows here,
// two more fields in the manager and the constant raised.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panelAchieve>("Panel-Achieve", kHidden),
    Bind<&C::labelCoin>("Panel-Achieve/Top/Label_coin"),
    Bind<&C::labelTrophy>("Panel-Achieve/Top/Label_trophy"),
    Part<UILabel>("Panel-Achieve/Top/Button_trophyShop/Label_caption"),
    Bind<&C::m_spBackButtonPressed>("Panel-Achieve/Button_back/Sprite_pressed", kHidden),
    Bind<&C::uiCategory>("Panel-Achieve/Category", kHidden),
    Part<UIToggle>("Panel-Achieve/Category/Toggle_1"),
    Part<UILabel>("Panel-Achieve/Category/Toggle_1/Label"),
    Bind<&C::m_spCategory_1_badge>("Panel-Achieve/Category/Toggle_1/Sprite_badge", kHidden),
    Bind<&C::m_lbCategory_1_badgeCnt>("Panel-Achieve/Category/Toggle_1/Sprite_badge/Label_count"),
    Part<UIToggle>("Panel-Achieve/Category/Toggle_2"),
    Part<UILabel>("Panel-Achieve/Category/Toggle_2/Label"),
    Bind<&C::m_spCategory_2_badge>("Panel-Achieve/Category/Toggle_2/Sprite_badge", kHidden),
    Bind<&C::m_lbCategory_2_badgeCnt>("Panel-Achieve/Category/Toggle_2/Sprite_badge/Label_count"),
    Part<UIToggle>("Panel-Achieve/Category/Toggle_3"),
    Part<UILabel>("Panel-Achieve/Category/Toggle_3/Label"),
    Bind<&C::m_spCategory_3_badge>("Panel-Achieve/Category/Toggle_3/Sprite_badge", kHidden),
    Bind<&C::m_lbCategory_3_badgeCnt>("Panel-Achieve/Category/Toggle_3/Sprite_badge/Label_count"),
    Part<UIToggle>("Panel-Achieve/Category/Toggle_4"),
    Part<UILabel>("Panel-Achieve/Category/Toggle_4/Label"),
    Bind<&C::m_spCategory_4_badge>("Panel-Achieve/Category/Toggle_4/Sprite_badge", kHidden),
    Bind<&C::m_lbCategory_4_badgeCnt>("Panel-Achieve/Category/Toggle_4/Sprite_badge/Label_count"),
    Part<UIToggle>("Panel-Achieve/Category/Toggle_5"),
    Part<UILabel>("Panel-Achieve/Category/Toggle_5/Label"),
    Bind<&C::m_spCategory_5_badge>("Panel-Achieve/Category/Toggle_5/Sprite_badge", kHidden),
    Bind<&C::m_lbCategory_5_badgeCnt>("Panel-Achieve/Category/Toggle_5/Sprite_badge/Label_count"),
    Bind<&C::panelAchieveScrollView>("Panel-Achieve/ScrollView"),
    Bind<&C::achieveScrollList>("Panel-Achieve/ScrollView/Grid"),
    Bind<&C::panelGetAchievePopup>("Panel-GetAchievePopup", kModal),
    Part<UISprite>("Panel-GetAchievePopup/CoinIcon"),
    Part<UISprite>("Panel-GetAchievePopup/GemIcon"),
    Part<UILabel>("Panel-GetAchievePopup/Label-Title"),
    Part<UILabel>("Panel-GetAchievePopup/Label-Desc"),
    Part<UILabel>("Panel-GetAchievePopup/Label-Count"),
    Bind<&C::m_goPopupOkBtnPressed>("Panel-GetAchievePopup/Button_ok/Sprite_pressed", kHidden),
    Bind<&C::m_goPopupCloseBtnPressed>("Panel-GetAchievePopup/Button_close/Sprite_pressed", kHidden),
};
// The handlers are named by member pointer from outside the class, so they must stay public in
// AchieveUIManager, and here each takes no arguments. The pop-up's OK and close buttons have
// separate handlers, matching their separate pressed sprites above. The on-screen back button
// calls CloseAchieveUIManager, while the back key goes through OnBackKey to BackEvent, so a change
// to one route does not by itself reach the other.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::CloseAchieveUIManager>("Panel-Achieve/Button_back"),
    Click<&C::OpenTrophyShop>("Panel-Achieve/Top/Button_trophyShop"),
    Click<&C::AchievePopupOkButtonClicked>("Panel-GetAchievePopup/Button_ok"),
    Click<&C::AchievePopupCloaseButtonClicked>("Panel-GetAchievePopup/Button_close"),
};
} // namespace AchieveUIScreen

// Being inline, this is one object shared by every source that includes the header, so its address
// is the same everywhere.
inline constexpr ScreenDescription kAchieveUIScreen{"UIAchievement/Achievement", AchieveUIScreen::kWidgets,
                                                    AchieveUIScreen::kButtons};

// The overload is chosen by the pointer's type alone; the pointer is never read, so null will do.
// Keep it in namespace Game, where argument-dependent lookup finds it for an AchieveUIManager
// pointer. The returned reference stays valid for the whole program.
constexpr const ScreenDescription& ScreenDescriptionOf(const AchieveUIManager*) {
    return kAchieveUIScreen;
}

// One list entry, its claim button calling the entry's own trigger.
namespace AchieveItemScreen {
using T = AchieveTrigger;
// No row binds a field, so an entry's widgets are reached by path, as the list benchmark does with
// "AchieveInfo/Label-Desc"; a renamed row must be renamed in such lookups too. Part without a type
// lists a parent that names no component.
inline constexpr ScreenWidget kWidgets[] = {
    Part("AchieveInfo"),
    Part<UISprite>("AchieveInfo/CoinIcon"),
    Part<UISprite>("AchieveInfo/GemIcon"),
    Part<UISprite>("AchieveInfo/NoneIcon", kHidden),
    Part<UISprite>("AchieveInfo/Sprite_title_emblem"),
    Part<UILabel>("AchieveInfo/Label-Desc"),
    Part<UILabel>("AchieveInfo/Label-Count_left"),
    Part<UILabel>("AchieveInfo/Label_slash"),
    Part<UILabel>("AchieveInfo/Label-Count_right"),
    Part<UILabel>("AchieveInfo/Label-RewardCount"),
    Part<UISprite>("AchieveInfo/Sprite_dim"),
    Part("Status"),
    Part<UISprite>("Status/Sprite_status_bg"),
    Part<UILabel>("Status/Label-Status"),
    Part<UILabel>("Status/Label_percent_cnt"),
    Part<UILabel>("Status/Label_percent_suffix"),
};
// The click goes to AchieveTrigger::SelectItem and not straight to the manager's SelectItem, which
// needs an item number, an index and a threshold that the Click entry does not supply.
inline constexpr ScreenButton kButtons[] = {Click<&T::SelectItem>("Button-Accept")};
} // namespace AchieveItemScreen

// Unlike the screen above, this description has no ScreenDescriptionOf overload here, so it is
// referred to by its own name.
inline constexpr ScreenDescription kAchieveItemScreen{"UIAchievement/AchieveItem", AchieveItemScreen::kWidgets,
                                                      AchieveItemScreen::kButtons};

} // namespace Game
