// Assets/shop/LimitShopUIScreen.h
#pragma once
// The limited offer on the result frame's "Panel-LimitSellerPopup": the offer panel with its
// count, bonus and price, and its close and buy buttons beside it, all hidden until an offer shows.
// The buttons' members are the buttons themselves, which the content builder wires to
// CloseLimiteShop and BuyLimiteItem.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/shop/LimitShopUIManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"

namespace Game {

namespace LimitShopUIScreen {
using C = LimitShopUIManager;
inline constexpr const char* kCloseButton = "Button-Close";
inline constexpr const char* kBuyButton = "Button-Buy";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::uiDefault>("Panel-Default", kHidden),
    Bind<&C::labelItem1Count>("Panel-Default/Label-Count"),
    Bind<&C::labelItem1Percent>("Panel-Default/Label-Percent"),
    Bind<&C::labelItemCost>("Panel-Default/Label-Cost"),
    Bind<&C::closeBtn>(kCloseButton, kHidden),
    Bind<&C::buyBtn>(kBuyButton, kHidden),
};
} // namespace LimitShopUIScreen

inline constexpr ScreenDescription kLimitShopUIScreen{"Race/RaceResult/Panel-LimitSellerPopup",
                                                      LimitShopUIScreen::kWidgets, {}};

constexpr const ScreenDescription& ScreenDescriptionOf(const LimitShopUIManager*) {
    return kLimitShopUIScreen;
}

} // namespace Game
