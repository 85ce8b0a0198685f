// Assets/clan/UIClanInfoPopupScreen.h
#pragma once
// The clan info pop-up's prefab "UIClan"/"ClanInfoPopup" in its least form: the clan's name, the
// join button and the close button.
#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"

namespace Game {

namespace UIClanInfoPopupScreen {
using P = UIClanInfoPopup;
inline constexpr ScreenWidget kWidgets[] = {Part<UILabel>("Label_name")};
inline constexpr ScreenButton kButtons[] = {
    Click<&P::JoinClan>("Button_join"),
    Click<&P::Close>("Button_close"),
};
} // namespace UIClanInfoPopupScreen

inline constexpr ScreenDescription kClanInfoPopupScreen{"UIClan/ClanInfoPopup", UIClanInfoPopupScreen::kWidgets,
                                                        UIClanInfoPopupScreen::kButtons};

} // namespace Game
