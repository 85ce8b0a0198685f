// Assets/lobby/MessageUIScreen.h
#pragma once
// The mailbox's prefab "Message"/"Message": the main panel with the count, the two tabs with their
// captions and marks, receive-all, the close button, and the scroll view with its grid; and the
// list's row prefab, whose press forwards through the row's own trigger.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/lobby/MessageItemTrigger.h"
#include "Assets/lobby/MessageUIManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/RemainTimeClockManager.h"

namespace Game {

namespace MessageUIScreen {
using C = MessageUIManager;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panelMessage>("Panel-Message", kHidden),
    Bind<&C::labelMsgCount>("Panel-Message/Label_count"),
    Part<UIToggle>("Panel-Message/Tab_normal"),
    Part<UILabel>("Panel-Message/Tab_normal/Label"),
    Part<UISprite>("Panel-Message/Tab_normal/Icon", kHidden),
    Part<UIToggle>("Panel-Message/Tab_exchange"),
    Part<UILabel>("Panel-Message/Tab_exchange/Label"),
    Part<UISprite>("Panel-Message/Tab_exchange/Icon", kHidden),
    Bind<&C::panelMessageScrollView>("Panel-Message/ScrollView"),
    Bind<&C::msgScrollList>("Panel-Message/ScrollView/Grid"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OpenNormalMessage>("Panel-Message/Tab_normal"),
    Click<&C::OpenExchangeMessage>("Panel-Message/Tab_exchange"),
    Click<&C::MessageReadAll>("Panel-Message/Button_receiveAll"),
    Click<&C::CloseMessageManager>("Panel-Message/Button_close"),
};
} // namespace MessageUIScreen

inline constexpr ScreenDescription kMessageUIScreen{"Message/Message", MessageUIScreen::kWidgets,
                                                    MessageUIScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const MessageUIManager*) {
    return kMessageUIScreen;
}

// One row: its icon, title, summary and clock; a press anywhere on it selects its message.
namespace MessageItemScreen {
using T = MessageItemTrigger;
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("Icon"),
    Part<UILabel>("Label-Title"),
    Part<UILabel>("Label-Desc"),
    Part("UI-Time"),
    Part<RemainTimeClockManager>("UI-Time/Icon"),
    Part<UILabel>("UI-Time/Icon/Label_hour"),
    Part<UILabel>("UI-Time/Icon/Label_colon"),
    Part<UILabel>("UI-Time/Icon/Label_minute"),
};
inline constexpr ScreenButton kButtons[] = {Click<&T::SelectMessage>("")};
} // namespace MessageItemScreen

inline constexpr ScreenDescription kMessageItemScreen{"Message/MessageItem", MessageItemScreen::kWidgets,
                                                      MessageItemScreen::kButtons};

} // namespace Game
