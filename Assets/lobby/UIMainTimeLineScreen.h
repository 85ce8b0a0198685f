// Assets/lobby/UIMainTimeLineScreen.h
#pragma once
// The chat panel's prefab "UIMain/MainTimeLine": below "chat_base" the tab bar with its captions and
// new-message marks, the three lists (a clipping scroll view with its bar, the entries' grid
// below it), the per-tab waiting marks, the notices for a player without a clan or a league
// room, the background that drags the selected list, the three inputs and, on the frame's right
// side, the slide handle with its arrow; beside it the background shown while the panel is open
// and the two entry templates, another player's and the player's own, hidden.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/ui/UIDragScrollView.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace UIMainTimeLineScreen {
using T = UIMainTimeLine;

// A message entry, as both templates hold it.
inline constexpr ScreenWidget kEntryWidgets[] = {
    Part<UISprite>("Bg"),
    Part<UILabel>("Bg/msg"),
    Part<UILabel>("Bg/nickname"),
    Part<UILabel>("ago"),
    Part<UISprite>("Bg/Icon"),
};
inline constexpr ScreenDescription kEntry{nullptr, kEntryWidgets};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&T::prefOtherMsg>("Templates/OtherMsg", kHidden),
    Bind<&T::prefMyMsg>("Templates/MyMsg", kHidden),
    Part("BgPanel", kHidden),
    Bind<&T::goChatBase>("chat_base"),
    Part<UIToggle>("chat_base/base_top/Tab/All"),
    Part<UIToggle>("chat_base/base_top/Tab/Clan"),
    Part<UIToggle>("chat_base/base_top/Tab/League"),
    Part<UILabel>("chat_base/base_top/Tab/All/Label"),
    Part<UILabel>("chat_base/base_top/Tab/Clan/Label"),
    Part<UILabel>("chat_base/base_top/Tab/League/Label"),
    Part("chat_base/base_top/Tab/Clan/New", kHidden),
    Part("chat_base/base_top/Tab/League/New", kHidden),
    Bind<&T::goAllScroll>("chat_base/base_mid/AllScroll"),
    Bind<&T::goClanScroll>("chat_base/base_mid/ClanScroll"),
    Bind<&T::goLeagueScroll>("chat_base/base_mid/LeagueScroll"),
    Bind<&T::trAllGrid>("chat_base/base_mid/AllScroll/Grid"),
    Bind<&T::trClanGrid>("chat_base/base_mid/ClanScroll/Grid"),
    Bind<&T::trLeagueGrid>("chat_base/base_mid/LeagueScroll/Grid"),
    Part("chat_base/base_mid/AllInit"),
    Part("chat_base/base_mid/ClanInit", kHidden),
    Part("chat_base/base_mid/LeagueInit", kHidden),
    Bind<&T::goAllInit>("chat_base/base_mid/AllInit/Waiting", kHidden),
    Bind<&T::goClanInit>("chat_base/base_mid/ClanInit/Waiting", kHidden),
    Bind<&T::goSending>("chat_base/base_mid/ClanInit/Sending", kHidden),
    Bind<&T::goLeagueInit>("chat_base/base_mid/LeagueInit/Waiting", kHidden),
    Part<UIDragScrollView>("chat_base/base_mid/base_bg"),
    Part<UILabel>("chat_base/base_mid/UnableClanChat", kHidden),
    Part<UILabel>("chat_base/base_mid/UnableLeagueChat", kHidden),
    Bind<&T::trAllInput>("chat_base/base_txt/AllInput"),
    Bind<&T::trClanInput>("chat_base/base_txt/ClanInput"),
    Bind<&T::trLeagueInput>("chat_base/base_txt/LeagueInput"),
    Part("chat_base/base_mid/base_side_R"),
    Part("chat_base/base_mid/base_side_R/Handle"),
    Part<UISprite>("chat_base/base_mid/base_side_R/Handle/Arrow"),
};
inline constexpr ScreenNested kNested[] = {
    {"Templates/OtherMsg", &kEntry},
    {"Templates/MyMsg", &kEntry},
};
} // namespace UIMainTimeLineScreen

inline constexpr ScreenDescription kUIMainTimeLineScreen{"UIMain/MainTimeLine", UIMainTimeLineScreen::kWidgets, {},
                                                         UIMainTimeLineScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIMainTimeLine*) {
    return kUIMainTimeLineScreen;
}

} // namespace Game
