// Assets/garage/CarAnimationScreen.h
#pragma once
// The car reveal's prefab "UICarAnimation"/"CarAnimation": the card view, the car view, the shine
// layer (a touch on it skips the shine) with the shine's object, whose clip plays as the layer
// shows and whose end tells the object's handler, the result view with the figures,
// road-type icons and the three buttons, the two white flashes whose tweens end in the reveal's
// next steps, the closing burst and the effect camera; the content builder hands the burst's particle
// system and the camera to the controller.
#include "Assets/garage/CarAnimationManager.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace CarAnimationScreen {
using C = CarAnimationManager;

inline constexpr const char* kLayers[] = {"Result-Card", "Result-Car", "Result-Shine", "Result-Info"};
inline constexpr const char* kFlashes[] = {"WhiteEffect1", "WhiteEffect2"};
inline constexpr const char* kButtons[] = {"Result-Info/Button-Close", "Result-Info/Button-Build",
                                           "Result-Info/Button-OK"};
inline constexpr const char* kFigures[] = {"Result-Info/Label-MaxLv", "Result-Info/Label-Speed",
                                           "Result-Info/Label-Nitro", "Result-Info/Label-Cornering",
                                           "Result-Info/Label-Accel"};
inline constexpr const char* kBars[] = {"Result-Info/Slider-Level", "Result-Info/Slider-Speed",
                                        "Result-Info/Slider-Nitro", "Result-Info/Slider-Cornering",
                                        "Result-Info/Slider-Accel"};
inline constexpr const char* kTypeIcons[] = {"Result-Info/Sprite-Type1", "Result-Info/Sprite-Type2"};

inline constexpr ScreenWidget kWidgets[] = {
    Part("Result-Card", kHidden),
    Part<UISprite>("Result-Card/CardType"),
    Part<UISprite>("Result-Card/Grade"),
    Bind<&C::texCarIcon>("Result-Card/Texture_Icon"),
    Part("Result-Car", kHidden),
    Part<UISprite>("Result-Car/UniqueIcon"),
    Part<UISprite>("Result-Car/Grade"),
    Part<UILabel>("Result-Car/Label-Lvl"),
    Part("Result-Car/UI-OverLimit"),
    Part<UISprite>("Result-Car/UI-OverLimit/OverLimit1"),
    Part<UISprite>("Result-Car/UI-OverLimit/OverLimit2"),
    Part<UISprite>("Result-Car/UI-OverLimit/OverLimit3"),
    Part("Result-Shine", kHidden),
    Bind<&C::shineAnimation>("Result-Shine/Shine"),
    Part("Result-Info", kHidden),
    Part<UILabel>("Result-Info/Label-CardName"),
    Part<UILabel>("Result-Info/Label-CardType"),
    Part<UILabel>("Result-Info/Label-CardAcceleType"),
    Part<UILabel>("Result-Info/Label-MaxLv"),
    Part<UILabel>("Result-Info/Label-Speed"),
    Part<UILabel>("Result-Info/Label-Nitro"),
    Part<UILabel>("Result-Info/Label-Cornering"),
    Part<UILabel>("Result-Info/Label-Accel"),
    Part<UISlider>("Result-Info/Slider-Level"),
    Part<UISlider>("Result-Info/Slider-Speed"),
    Part<UISlider>("Result-Info/Slider-Nitro"),
    Part<UISlider>("Result-Info/Slider-Cornering"),
    Part<UISlider>("Result-Info/Slider-Accel"),
    Part<UISprite>("Result-Info/Sprite-Type1"),
    Part<UISprite>("Result-Info/Sprite-Type2"),
    Part<UISprite>("WhiteEffect1", kHidden),
    Part<UISprite>("WhiteEffect2", kHidden),
    Part("Particle", kHidden),
    Part("Effect-Camera"),
};

inline constexpr ScreenButton kButtonList[] = {
    Click<&C::SkipAnimation>("Result-Shine"),
    Click<&C::CloseUI>("Result-Info/Button-Close"),
    Click<&C::BuildCar>("Result-Info/Button-Build"),
    Click<&C::CloseUI>("Result-Info/Button-OK"),
};
} // namespace CarAnimationScreen

inline constexpr ScreenDescription kCarAnimationScreen{"UICarAnimation/CarAnimation", CarAnimationScreen::kWidgets,
                                                       CarAnimationScreen::kButtonList};

} // namespace Game
