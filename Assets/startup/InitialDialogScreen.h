// Assets/startup/InitialDialogScreen.h
#pragma once
// The title screen's dialog below "UI/Camera/Panel/Dialog" of the title scene: the message area and
// its label, the background, and the two buttons, each a label over a button sprite whose own
// forwarder hands its click to the dialog as "Yes" or "No"; all hidden until the dialog shows.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/startup/InitialButtonEventThrower.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"

namespace Game {

namespace InitialDialogScreen {
using D = InitialDialogController;
using B = InitialButtonEventThrower;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&D::selfGO>(""),
    Bind<&D::descGo>("Desc", kHidden),
    Bind<&D::descText>("Desc"),
    Bind<&D::bgGO>("Background", kHidden),
    Part<UISprite>("Background"),
    Bind<&D::yesGO>("Yes", kHidden),
    Bind<&D::yesText>("Yes"),
    Part<UISprite>("Yes/Sprite"),
    Bind<&D::noGO>("No", kHidden),
    Bind<&D::noText>("No"),
    Part<UISprite>("No/Sprite"),
};
inline constexpr ScreenButton kButtons[] = {
    Answering<&B::type, &B::listener, D::Yes>("Yes"),
    Answering<&B::type, &B::listener, D::No>("No"),
};
} // namespace InitialDialogScreen

inline constexpr ScreenDescription kInitialDialogScreen{"Initial/UI/Camera/Panel/Dialog",
                                                        InitialDialogScreen::kWidgets, InitialDialogScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const InitialDialogController*) {
    return kInitialDialogScreen;
}

} // namespace Game
