// Assets/clan/UIClanInfoPopupScreen.h
#pragma once
// The clan info pop-up's prefab "UIClan"/"ClanInfoPopup": below its body "Panel" the clan's name,
// welcome, points, rank, public state, battle attendance, record, member count and lowest level,
// the Join button with its caption and the close button.
#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"

namespace Game {

namespace UIClanInfoPopupScreen {
using P = UIClanInfoPopup;
inline constexpr const char* kLabels[] = {
    "Panel/ClanName",          "Panel/ClanWelcome/Label", "Panel/Point/Value",      "Panel/Ranking/Value",
    "Panel/Join/Label",        "Panel/Public/Value",      "Panel/Aggressive/Value", "Panel/Record/MatchCount",
    "Panel/MemberCount/Sprite/Value", "Panel/LimitRank/Value/Label",
};
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&P::goPanel>("Panel", kModal),
    Part("Panel/Point"),
    Part("Panel/Ranking"),
    Part("Panel/Public"),
    Part("Panel/Aggressive"),
    Part("Panel/Record"),
    Part("Panel/MemberCount"),
    Part("Panel/LimitRank"),
    Part<UILabel>(kLabels[0]),
    Part<UILabel>(kLabels[1]),
    Part<UILabel>(kLabels[2]),
    Part<UILabel>(kLabels[3]),
    Part<UILabel>(kLabels[4]),
    Part<UILabel>(kLabels[5]),
    Part<UILabel>(kLabels[6]),
    Part<UILabel>(kLabels[7]),
    Part<UILabel>(kLabels[8]),
    Part<UILabel>(kLabels[9]),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&P::OnJoin>("Panel/Join"),
    Click<&P::OnClose>("Panel/Close"),
};
} // namespace UIClanInfoPopupScreen

inline constexpr ScreenDescription kClanInfoPopupScreen{"UIClan/ClanInfoPopup", UIClanInfoPopupScreen::kWidgets,
                                                        UIClanInfoPopupScreen::kButtons};

} // namespace Game
