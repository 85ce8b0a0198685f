// Assets/clan/UIClanTimeLineScreen.h
#pragma once
// The clan chat's prefab "UIClan/ClanTimeLine": the chat window "ChatBase" with the clipped scroll
// view of the rows and their table, the waiting and sending marks, the input with its send button,
// the sending row with its resend and the close button, the player's way out of the chat where no
// back key is raised; beside it the two row templates, another player's and the
// player's own, hidden. The window is hidden until the main screen opens the chat.
#include "Assets/clan/UIClanTimeLine.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"

namespace Game {

namespace UIClanTimeLineScreen {
using T = UIClanTimeLine;

inline constexpr ScreenWidget kRowWidgets[] = {
    Part<UISprite>("Bg"),
    Part<UILabel>("Bg/msg"),
    Part<UILabel>("Bg/nickname"),
    Part<UILabel>("ago"),
    Part<UISprite>("Bg/Icon"),
};
inline constexpr ScreenDescription kRow{nullptr, kRowWidgets};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&T::prefOtherMsg>("Templates/OtherMsg", kHidden),
    Bind<&T::prefMyMsg>("Templates/MyMsg", kHidden),
    Bind<&T::goChatBase>("ChatBase", kHidden),
    Bind<&T::goScroll>("ChatBase/Scroll"),
    Bind<&T::trGrid>("ChatBase/Scroll/Grid"),
    Bind<&T::goPanelInitializing>("ChatBase/Initializing", kHidden),
    Bind<&T::goPanelSending>("ChatBase/Sending", kHidden),
    Bind<&T::trInput>("ChatBase/Input"),
    Bind<&T::trSendingMsg>("ChatBase/SendingMsg", kHidden),
    Part<UILabel>("ChatBase/SendingMsg/msg"),
    Part<UISprite>("ChatBase/SendingMsg/resend/Sprite"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&T::OnInput>("ChatBase/Send"),
    Click<&T::OnResend>("ChatBase/SendingMsg/resend"),
    Click<&T::OnChatClose>("ChatBase/Close"),
};
inline constexpr ScreenNested kNested[] = {
    {"Templates/OtherMsg", &kRow},
    {"Templates/MyMsg", &kRow},
};
} // namespace UIClanTimeLineScreen

inline constexpr ScreenDescription kUIClanTimeLineScreen{"UIClan/ClanTimeLine", UIClanTimeLineScreen::kWidgets,
                                                         UIClanTimeLineScreen::kButtons, UIClanTimeLineScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanTimeLine*) {
    return kUIClanTimeLineScreen;
}

} // namespace Game
