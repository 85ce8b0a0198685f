// Assets/clan/UIClanDetailScreen.h
#pragma once
// The match detail's prefab "UIClan"/"ClanDetail": the clan header with name, points and grade,
// the two tabs with the sprite that marks the active one, the content with the entry count, the
// note on a clan that is gone and the clipped member list, the top bar, the back button and the
// object whose scale sizes the list; and the member row's template: car grade, level and icon,
// name, level, role, record, flag, the battle's points and the dimming of other members' rows.
#include "Assets/clan/UIClanDetail.h"
#include "Assets/clan/UIClanRankingGrid.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace UIClanDetailScreen {
using C = UIClanDetail;
// Below trClanInfo.
inline constexpr const char* kName = "Name";
inline constexpr const char* kPoint = "Point/Value";
inline constexpr const char* kGrade = "Grade";
inline constexpr const char* kGradeValue = "Grade/Value";
// Below trTab.
inline constexpr const char* kTabSprite = "Sprite";
// Below trPanel.
inline constexpr const char* kMember = "Member";
inline constexpr const char* kMemberValue = "Member/Value";
inline constexpr const char* kUnknownClan = "UnknownClan";
inline constexpr const char* kRowTemplate = "Templates/MemberItem";

// A member row, below its root.
inline constexpr const char* kCarGrade = "Car/Grade";
inline constexpr const char* kCarLv = "Car/Lv";
inline constexpr const char* kCarIcon = "Car/CarIcon";
inline constexpr const char* kNickname = "Left/Name";
inline constexpr const char* kRank = "Left/RankSprite/Rank";
inline constexpr const char* kAuthSprite = "Left/AuthSprite";
inline constexpr const char* kAuthority = "Left/AuthSprite/Authority";
inline constexpr const char* kRecord = "Left/Record";
inline constexpr const char* kFlag = "Left/Flag";
inline constexpr const char* kPointValue = "Result/Point";
inline constexpr const char* kRevengePoint = "Result/RevengePoint";
inline constexpr const char* kDim = "Dim";
inline constexpr ScreenWidget kRowWidgets[] = {
    Part<UISprite>(kCarGrade),
    Part<UILabel>(kCarLv),
    Part<UITexture>(kCarIcon, kHidden),
    Part<CarDetailInfoScrollItemTrigger>(kCarIcon, kHidden),
    Part<UILabel>(kNickname),
    Part<UISprite>("Left/RankSprite"),
    Part<UILabel>(kRank),
    Part<UISprite>(kAuthSprite),
    Part<UILabel>(kAuthority),
    Part<UILabel>(kRecord),
    Part<UITexture>(kFlag, kHidden),
    Part<UILabel>(kPointValue),
    Part<UILabel>(kRevengePoint),
    Part(kDim, kHidden),
};
inline constexpr ScreenDescription kRow{nullptr, kRowWidgets};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trClanInfo>("ClanInfo"),
    Part<UILabel>("ClanInfo/Name"),
    Part("ClanInfo/Point"),
    Part<UILabel>("ClanInfo/Point/Value"),
    Part("ClanInfo/Grade"),
    Part<UILabel>("ClanInfo/Grade/Value"),
    Bind<&C::trTab>("Tab"),
    Part<UISprite>("Tab/Sprite"),
    Bind<&C::trPanel>("Panel", kHidden),
    Part("Panel/Member"),
    Part<UILabel>("Panel/Member/Value"),
    Part<UILabel>("Panel/UnknownClan", kHidden),
    Bind<&C::goScroll>("Panel/Scroll"),
    Part<UIPanel>("Panel/Scroll"),
    Part<UIClanRankingGrid>("Panel/Scroll/UIGrid"),
    Bind<&C::trPanelTop>("Top", kHidden),
    Bind<&C::trPanelBack>("Back", kHidden),
    Bind<&C::trPanelDummy>("Dummy"),
    Part("Templates", kHidden),
    Bind<&C::prefMemberItem>(kRowTemplate),
    // A tap on a row opens the member's profile.
    Part<UserDetailInfoScrollItemTrigger>(kRowTemplate),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnMyClanTab>("Tab/MyClan"),
    Click<&C::OnEnemyClanTab>("Tab/EnemyClan"),
    Click<&C::OnBack>("Back"),
};
inline constexpr ScreenNested kNested[] = {{kRowTemplate, &kRow}};
} // namespace UIClanDetailScreen

inline constexpr ScreenDescription kClanDetailScreen{"UIClan/ClanDetail", UIClanDetailScreen::kWidgets,
                                                     UIClanDetailScreen::kButtons, UIClanDetailScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanDetail*) {
    return kClanDetailScreen;
}

} // namespace Game
