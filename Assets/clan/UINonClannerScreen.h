// Assets/clan/UINonClannerScreen.h
#pragma once
// The no-clan screen's prefab "UIClan"/"NonClanner": the body with the create and search buttons and
// the top bar with the back button, both hidden until the screen starts.
#include "Assets/clan/UINonClanner.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIAtlas.h"

namespace Game {

namespace UINonClannerScreen {
using C = UINonClanner;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanel>("Panel", kHidden),
    Bind<&C::trTop>("Top", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClanCreate>("Panel/Button_create"),
    Click<&C::OnClanRecommend>("Panel/Button_search"),
    Click<&C::OnBack>("Top/Button_back"),
};
} // namespace UINonClannerScreen

inline constexpr ScreenDescription kNonClannerScreen{"UIClan/NonClanner", UINonClannerScreen::kWidgets,
                                                     UINonClannerScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const UINonClanner*) {
    return kNonClannerScreen;
}

} // namespace Game
