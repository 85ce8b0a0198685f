// Assets/clan/UIClanMemberScreen.h
#pragma once
// The member screen's prefab "UIClan/ClanMember": the top bar with the member count, the invite
// button (hidden) and Back, the clipped list with its grid, and the member row's template, hidden;
// the master's two tabs, hidden, and the join-request page, hidden, with its six rows and the page
// buttons.
#include "Assets/clan/UIClanMember.h"
#include "Assets/clan/UIClanReqJoinTrigger.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace UIClanMemberScreen {
using C = UIClanMember;
// Describes the member screen's prefab as constant tables: widget paths with the component each
// needs, which start hidden, which field of the screen each fills, and which method each button
// calls. Two row descriptions, for a member and for a join request, are written once with paths
// relative to the row and attached to their places through kNested. kClanMemberScreen gathers the
// tables, and ScreenDescriptionOf finds it from the screen's type. The paths must match the
// prefab's object names.
inline constexpr const char* kRowPaths[] = {"Left/Rank", "Left/Name", "Left/Authority/Label", "Left/LastLogin", "Car/Lv"};
// The player's flag and title car, shown once their pictures came.
inline constexpr const char* kFlag = "Left/Flag";
// Listed twice in each row table, once for the picture and once for the trigger on the same
// object.
inline constexpr const char* kCarIcon = "Car/CarIcon";
// Bind ties a widget to a field of the screen; a row has no such fields, so all its entries are
// Part.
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
    Part<UITexture>(kFlag, kHidden),
    Part<UITexture>(kCarIcon, kHidden),
    Part<CarDetailInfoScrollItemTrigger>(kCarIcon, kHidden),
    Part("Edit"),
    Part("Edit/Dim", kHidden),
};
// The null name marks a description without a prefab of its own: kNested says where it sits.
inline constexpr ScreenDescription kRow{nullptr, kRowWidgets};

// A join-request row; its accept and deny buttons, each with its caption, call the row's own
// UIClanReqJoinTrigger.
inline constexpr const char* kAccept = "Accept";
inline constexpr const char* kDeny = "Deny";
// Takes its texts from kRowPaths by index: 1 name, 0 rank, 3 last login, 4 level. Index 2, the
// role's label, is left out, as these rows have no role widget.
inline constexpr ScreenWidget kJoinRowWidgets[] = {
    Part<UILabel>(kRowPaths[1]),
    Part<UILabel>(kRowPaths[0]),
    Part<UILabel>(kRowPaths[3]),
    Part<UILabel>(kRowPaths[4]),
    Part<UISprite>("Car/Grade"),
    Part<UITexture>(kFlag, kHidden),
    Part<UITexture>(kCarIcon, kHidden),
    Part<CarDetailInfoScrollItemTrigger>(kCarIcon, kHidden),
    Part(kAccept),
    Part<UILabel>("Accept/Label_caption"),
    Part(kDeny),
    Part<UILabel>("Deny/Label_caption"),
};
inline constexpr ScreenDescription kJoinRow{nullptr, kJoinRowWidgets};
// A seventh path in kJoinRows would not compile, but a missing one would leave a null pointer.
// kWidgets and kNested write out each index by hand, so a change of the count has to be made there
// too.
inline constexpr int32_t kJoinRowCount = 6;
inline constexpr const char* kJoinRows[kJoinRowCount] = {"Join/JoinItem_0", "Join/JoinItem_1", "Join/JoinItem_2",
                                                         "Join/JoinItem_3", "Join/JoinItem_4", "Join/JoinItem_5"};
// Index 0 is the members and 1 the join requests, here, in kTabLabels and in the clicks of
// kButtons.
inline constexpr const char* kTabs[] = {"Tabs/Members", "Tabs/Joins"};
inline constexpr const char* kTabLabels[] = {"Tabs/Members/Label", "Tabs/Joins/Label"};
inline constexpr const char* kJoinBadge = "Tabs/Joins/Icon";
// 0 is the previous page and 1 the next, the same numbering PageButton takes.
inline constexpr const char* kPageButtons[] = {"Join/Prev", "Join/Next"};

// An object that needs two components has two entries with the same path, such as each join row
// with its UIClanReqJoinTrigger and its profile trigger; kHidden stands on one of the two.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::prefMemberItem>("Templates/MemberItem", kHidden),
    // A tap on a member or a join row opens the player's profile.
    Part<UserDetailInfoScrollItemTrigger>("Templates/MemberItem"),
    Bind<&C::goPanel>("Panel", kHidden),
    Bind<&C::goScroll>("Panel/Scroll"),
    Part("Panel/Scroll/UIGrid"),
    Bind<&C::goPanelTop>("Top", kHidden),
    Part("Top/MemberCount"),
    Part("Top/MemberCount/Sprite"),
    Bind<&C::labelMemberCount>("Top/MemberCount/Sprite/Label"),
    Part("Top/Invite", kHidden),
    Bind<&C::toggleMemberTab>(kTabs[0], kHidden),
    Part<UILabel>(kTabLabels[0]),
    Bind<&C::toggleJoinTab>(kTabs[1], kHidden),
    Part<UILabel>(kTabLabels[1]),
    Part<UISprite>(kJoinBadge, kHidden),
    Bind<&C::goClanJoin>("Join", kHidden),
    Part<UILabel>("Join/Prev/Label"),
    Part<UISprite>("Join/Prev/Background"),
    Part<UILabel>("Join/Next/Label"),
    Part<UISprite>("Join/Next/Background"),
    Part<UIClanReqJoinTrigger>(kJoinRows[0], kHidden),
    Part<UserDetailInfoScrollItemTrigger>(kJoinRows[0]),
    Part<UIClanReqJoinTrigger>(kJoinRows[1], kHidden),
    Part<UserDetailInfoScrollItemTrigger>(kJoinRows[1]),
    Part<UIClanReqJoinTrigger>(kJoinRows[2], kHidden),
    Part<UserDetailInfoScrollItemTrigger>(kJoinRows[2]),
    Part<UIClanReqJoinTrigger>(kJoinRows[3], kHidden),
    Part<UserDetailInfoScrollItemTrigger>(kJoinRows[3]),
    Part<UIClanReqJoinTrigger>(kJoinRows[4], kHidden),
    Part<UserDetailInfoScrollItemTrigger>(kJoinRows[4]),
    Part<UIClanReqJoinTrigger>(kJoinRows[5], kHidden),
    Part<UserDetailInfoScrollItemTrigger>(kJoinRows[5]),
};
// The tabs are toggles and buttons at once: the toggle is bound in kWidgets, and the click here
// opens the list.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnInvite>("Top/Invite"),
    Click<&C::OnBack>("Top/Back"),
    Click<&C::OpenClanMemberList>(kTabs[0]),
    Click<&C::OpenClanJoinList>(kTabs[1]),
    Click<&C::PrevJoinPage>(kPageButtons[0]),
    Click<&C::NextJoinPage>(kPageButtons[1]),
};
// One entry for the member template and one for each join row; the row's paths continue from the
// path given, so "Left/Name" in the first join row is "Join/JoinItem_0/Left/Name".
inline constexpr ScreenNested kNested[] = {
    {"Templates/MemberItem", &kRow}, {kJoinRows[0], &kJoinRow}, {kJoinRows[1], &kJoinRow}, {kJoinRows[2], &kJoinRow},
    {kJoinRows[3], &kJoinRow},       {kJoinRows[4], &kJoinRow}, {kJoinRows[5], &kJoinRow},
};
} // namespace UIClanMemberScreen

inline constexpr ScreenDescription kClanMemberScreen{"UIClan/ClanMember", UIClanMemberScreen::kWidgets,
                                                     UIClanMemberScreen::kButtons, UIClanMemberScreen::kNested};

// The pointer only selects the overload by its type and is never read, so a null one will do. The
// reference stays valid because the description is a constant with static lifetime.
constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanMember*) {
    return kClanMemberScreen;
}

} // namespace Game
