// Assets/shop/ShopUIScreen.h
#pragma once
// The shop screen on the main scene's "Panel-Shop": the gem shop's list with its close button, the
// starter and monthly pack offers with their buy and close buttons and their countdown, the monthly
// pack's status, each close button with its caption; and the list's row, which a tap hands to its
// own trigger.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/shop/ShopItemTrigger.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui_common/RemainTimeClockManager.h"

namespace Game {

namespace ShopUIScreen {
using C = ShopUIManager;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::uiDefault>("Panel-Default", kHidden),
    Bind<&C::uiTableView>("Panel-Default/Table"),
    Part<UILabel>("Panel-Default/Button-Close/Label_caption"),
    Bind<&C::uiStarterPack>("Panel-StarterPack", kHidden),
    Part<RemainTimeClockManager>("Panel-StarterPack/TimeIcon"),
    Part<UILabel>("Panel-StarterPack/TrophyIcon/Label-Count"),
    Part<UILabel>("Panel-StarterPack/Button-Buy/Label-Cost"),
    Part<UILabel>("Panel-StarterPack/Button-Close/Label_caption"),
    Bind<&C::uiMonthlyPack>("Panel-MonthlyPack", kHidden),
    Part<UILabel>("Panel-MonthlyPack/TrophyIcon/Label-Count"),
    Part<UILabel>("Panel-MonthlyPack/Label-Desc"),
    Part<UILabel>("Panel-MonthlyPack/Button-Buy/Label-Cost"),
    Part<UILabel>("Panel-MonthlyPack/Button-Close/Label_caption"),
    Bind<&C::uiMonthlyPackInfo>("Panel-MonthlyPackInfo", kHidden),
    Part<RemainTimeClockManager>("Panel-MonthlyPackInfo/TimeIcon"),
    Part<UILabel>("Panel-MonthlyPackInfo/Label-RemainDay"),
    Part<UILabel>("Panel-MonthlyPackInfo/TrophyIcon/Label-Count"),
    Part<UILabel>("Panel-MonthlyPackInfo/Label-Desc"),
    Part<UILabel>("Panel-MonthlyPackInfo/Button-Close/Label_caption"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::CloseShop>("Panel-Default/Button-Close"),
    Click<&C::OpenStarterPopup>("Panel-StarterPack/Button-Buy"),
    Click<&C::CloseShop>("Panel-StarterPack/Button-Close"),
    Click<&C::OpenMonthlyPopup>("Panel-MonthlyPack/Button-Buy"),
    Click<&C::CloseShop>("Panel-MonthlyPack/Button-Close"),
    Click<&C::CloseShop>("Panel-MonthlyPackInfo/Button-Close"),
};
} // namespace ShopUIScreen

inline constexpr ScreenDescription kShopUIScreen{"MainMenu/Panel-Shop", ShopUIScreen::kWidgets,
                                                 ShopUIScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const ShopUIManager*) {
    return kShopUIScreen;
}

namespace ShopItemScreen {
using T = ShopItemTrigger;
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("Event-Icon"),
    Part<UILabel>("Event-Icon/Label-Title"),
    Part<UILabel>("Label-Price"),
    Part<UILabel>("Label-Count"),
    Part<UILabel>("Label-Bonus"),
};
inline constexpr ScreenButton kButtons[] = {Click<&T::SelectShopItem>("Button-Select")};
} // namespace ShopItemScreen

inline constexpr ScreenDescription kShopItemScreen{"MainMenu/ShopItem", ShopItemScreen::kWidgets,
                                                   ShopItemScreen::kButtons};

} // namespace Game
