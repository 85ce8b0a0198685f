// Assets/garage/CarListItemScreen.h
#pragma once
// One slot "CarItem{n}" of the car list's group prefab: its toggle, the buy face of an empty slot,
// the car icon, and under "UI-CarInfo" what a car shows (decoration, crown, over-limit marks,
// form badges, track match, gasoline, level and grade). The slot's own click is its trigger's.
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace CarListItemScreen {
using T = CardListItemTrigger;

inline constexpr ScreenWidget kWidgets[] = {
    Part<UIToggle>("Toggle"),
    Part("Btn-Buy"),
    Part<UITexture>("Texture_Icon"),
    Part("UI-CarInfo"),
    Part<UISprite>("UI-CarInfo/CarDecoIcon"),
    Part<UISprite>("UI-CarInfo/Crown"),
    Part("UI-CarInfo/UI-OverLimit"),
    Part("UI-CarInfo/UI-OverLimit/OverLimit1"),
    Part<UISprite>("UI-CarInfo/UI-OverLimit/OverLimit1/Background"),
    Part<UISprite>("UI-CarInfo/UI-OverLimit/OverLimit1/Checkmark"),
    Part("UI-CarInfo/UI-OverLimit/OverLimit2"),
    Part<UISprite>("UI-CarInfo/UI-OverLimit/OverLimit2/Background"),
    Part<UISprite>("UI-CarInfo/UI-OverLimit/OverLimit2/Checkmark"),
    Part("UI-CarInfo/UI-OverLimit/OverLimit3"),
    Part<UISprite>("UI-CarInfo/UI-OverLimit/OverLimit3/Background"),
    Part<UISprite>("UI-CarInfo/UI-OverLimit/OverLimit3/Checkmark"),
    Part<UISprite>("UI-CarInfo/UniqueCarIcon"),
    Part("UI-CarInfo/UniqueCarIconEx"),
    Part<UILabel>("UI-CarInfo/Label-Match"),
    Part<UISlider>("UI-CarInfo/Gas-Bar"),
    Part<UILabel>("UI-CarInfo/Label-Level"),
    Part<UISprite>("UI-CarInfo/Grade"),
};

inline constexpr ScreenButton kButtons[] = {Click<&T::SelectCardItem>("")};
} // namespace CarListItemScreen

inline constexpr ScreenDescription kCarListItemScreen{"UIDualGarage/CarItem", CarListItemScreen::kWidgets,
                                                      CarListItemScreen::kButtons};

} // namespace Game
