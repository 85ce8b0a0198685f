// Assets/lobby/UIRealTimeNotificationScreen.h
#pragma once
// The notice banner "Panel-RealTimeNotification": the list its items slide in, hidden until the
// banner runs, and the item prefab beside it, whose label is "Label_desc".
#include "Assets/kit/ScreenDescription.h"
#include "Assets/lobby/UIRealTimeNotificationManager.h"
#include "Assets/ui/UILabel.h"

namespace Game {

namespace UIRealTimeNotificationScreen {
using C = UIRealTimeNotificationManager;
inline constexpr const char* kItemLabel = "Label_desc";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::goMessageList>("MessageList", kHidden),
    Bind<&C::prefebItem>("NoticeItem", kHidden),
    Part<UILabel>("NoticeItem/Label_desc"),
};
} // namespace UIRealTimeNotificationScreen

inline constexpr ScreenDescription kUIRealTimeNotificationScreen{"Main/Panel-RealTimeNotification",
                                                                 UIRealTimeNotificationScreen::kWidgets};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIRealTimeNotificationManager*) {
    return kUIRealTimeNotificationScreen;
}

} // namespace Game
