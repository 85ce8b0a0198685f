// Assets/lobby/UIMainTutorialScreen.h
#pragma once
// The lobby's paths for the tutorial comments, nested in "UIMain"/"Main": the panel over the
// screen with its background and a box over all of it that takes the player's touch, the comment,
// the two guide characters with their two faces (the first character also holds the comment's
// bubble) and the two objects the comments show.
#include "Assets/lobby/UIMain.h"

namespace Game {

namespace UIMainTutorialScreen {
using C = UIMain;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panelTutorial>("PanelTutorial", kHidden),
    Bind<&C::tutorialBackground>("PanelTutorial/Background"),
    Bind<&C::labelTutorial>("PanelTutorial/Label_comment"),
    Part("PanelTutorial/Character0", kHidden),
    Part<UITexture>("PanelTutorial/Character0/GuideIcon"),
    Part<UITexture>("PanelTutorial/Character0/GuideIcon2"),
    Part("PanelTutorial/Character1", kHidden),
    Part<UITexture>("PanelTutorial/Character1/GuideIcon"),
    Part<UITexture>("PanelTutorial/Character1/GuideIcon2"),
    Part<UISprite>("PanelTutorial/Character1/CommentBG", kHidden),
    Part("PanelTutorial/Object0", kHidden),
    Part("PanelTutorial/Object1", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::SkipTutorialComment>("PanelTutorial/Touch"),
};
} // namespace UIMainTutorialScreen

inline constexpr ScreenDescription kUIMainTutorialScreen{nullptr, UIMainTutorialScreen::kWidgets,
                                                         UIMainTutorialScreen::kButtons};

} // namespace Game
