// Assets/clan/UIClanMemberScreen.h
#pragma once
// The member screen's prefab "UIClan/ClanMember": the top bar with the member count, the invite
// button (hidden) and Back, the clipped list with its grid, and the member row's template, hidden.
#include "Assets/clan/UIClanMember.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"

namespace Game {

namespace UIClanMemberScreen {
using C = UIClanMember;
inline constexpr const char* kRowPaths[] = {"Left/Rank", "Left/Name", "Left/Authority/Label", "Left/LastLogin", "Car/Lv"};
inline constexpr ScreenWidget kRowWidgets[] = {
    Part<UILabel>(kRowPaths[0]),
    Part<UILabel>(kRowPaths[1]),
    Part<UISprite>("Left/Authority"),
    Part<UILabel>(kRowPaths[2]),
    Part<UILabel>(kRowPaths[3]),
    Part("Left/Entry", kHidden),
    Part("Left/New", kHidden),
    Part("Left/Dim", kHidden),
    Part<UILabel>(kRowPaths[4]),
    Part<UISprite>("Car/Grade"),
    Part("Edit"),
    Part("Edit/Dim", kHidden),
};
inline constexpr ScreenDescription kRow{nullptr, kRowWidgets};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::prefMemberItem>("Templates/MemberItem", kHidden),
    Bind<&C::goPanel>("Panel", kHidden),
    Bind<&C::goScroll>("Panel/Scroll"),
    Part("Panel/Scroll/UIGrid"),
    Bind<&C::goPanelTop>("Top", kHidden),
    Part("Top/MemberCount"),
    Part("Top/MemberCount/Sprite"),
    Bind<&C::labelMemberCount>("Top/MemberCount/Sprite/Label"),
    Part("Top/Invite", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnInvite>("Top/Invite"),
    Click<&C::OnBack>("Top/Back"),
};
inline constexpr ScreenNested kNested[] = {{"Templates/MemberItem", &kRow}};
} // namespace UIClanMemberScreen

inline constexpr ScreenDescription kClanMemberScreen{"UIClan/ClanMember", UIClanMemberScreen::kWidgets,
                                                     UIClanMemberScreen::kButtons, UIClanMemberScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanMember*) {
    return kClanMemberScreen;
}

} // namespace Game
