// Assets/clan/UIClanInvitePopupScreen.h
#pragma once
// The invite pop-up's prefab "UIClan"/"ClanInvitePopup": below its body "Panel" the nickname's input,
// the Invite button and the close button.
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIInput.h"

namespace Game {

namespace UIClanInvitePopupScreen {
using P = UIClanInvitePopup;
inline constexpr const char* kInvite = "Panel/Invite";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&P::trPanel>("Panel", kModal),
    Bind<&P::inputNickname>("Panel/Nickname"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&P::OnInvite>(kInvite),
    Click<&P::OnClose>("Panel/Close"),
};
} // namespace UIClanInvitePopupScreen

inline constexpr ScreenDescription kClanInvitePopupScreen{"UIClan/ClanInvitePopup", UIClanInvitePopupScreen::kWidgets,
                                                          UIClanInvitePopupScreen::kButtons};

} // namespace Game
