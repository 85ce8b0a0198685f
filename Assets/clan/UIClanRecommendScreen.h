// Assets/clan/UIClanRecommendScreen.h
#pragma once
// The clan search's prefab "UIClan"/"ClanRecommend": the body, hidden until the first answer, with
// the search input and button and the list, hidden until it is first filled; the back button; and
// the row each clan is laid out in: name, public or not, members, points, battles or not, grade, and
// the detail button with its mark of a pending join request.
#include "Assets/clan/UIClanRecommend.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"

namespace Game {

namespace UIClanRecommendScreen {
using C = UIClanRecommend;
inline constexpr const char* kSearch = "Panel/Button_search";
inline constexpr const char* kGrid = "UIGrid";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::goPanel>("Panel", kHidden),
    Bind<&C::inputClanName>("Panel/Input"),
    Part<UILabel>("Panel/Input/Label"),
    Bind<&C::goScroll>("Panel/Scroll", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnSearch>(kSearch),
    Click<&C::OnBack>("Top/Button_back"),
};

// A row, below its root.
inline constexpr const char* kName = "Name";
inline constexpr const char* kPublic = "Public/Label";
inline constexpr const char* kMember = "Member";
inline constexpr const char* kPoint = "Point";
inline constexpr const char* kAggresive = "Aggresive/Label";
inline constexpr const char* kGrade = "ClanLv/Lv";
inline constexpr const char* kDetail = "Detail";
inline constexpr const char* kNotAsked = "Detail/Sprite";
inline constexpr const char* kAsked = "Detail/Icon";
inline constexpr ScreenWidget kRowWidgets[] = {
    Part<UILabel>(kName),  Part<UILabel>(kPublic), Part<UILabel>(kMember), Part<UILabel>(kPoint),
    Part<UILabel>(kAggresive), Part<UILabel>(kGrade), Part(kDetail), Part(kNotAsked), Part(kAsked, kHidden),
};
} // namespace UIClanRecommendScreen

inline constexpr ScreenDescription kClanRecommendScreen{"UIClan/ClanRecommend", UIClanRecommendScreen::kWidgets,
                                                        UIClanRecommendScreen::kButtons};
inline constexpr ScreenDescription kClanRecommendRow{"UIClan/ClanRecommendItem", UIClanRecommendScreen::kRowWidgets};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanRecommend*) {
    return kClanRecommendScreen;
}

} // namespace Game
