// Assets/clan/UIClanRankingScreen.h
#pragma once
// The clan ranking's prefab "UIClan"/"ClanRanking": the body with its empty-page notice and the
// scroll bar every page's list takes, the top bar with the back button; and the row each clan of a
// page is laid out in: rank with its postfix, name, public or not, members, points, grade, battles
// or not, and the search button that opens the clan's card.
#include "Assets/clan/UIClanRanking.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIProgressBar.h"

namespace Game {

namespace UIClanRankingScreen {
using C = UIClanRanking;
inline constexpr const char* kNoRanking = "NoRanking";
inline constexpr const char* kScrollBar = "Panel/Scroll Bar";
inline constexpr const char* kGrid = "UIGrid";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanel>("Panel", kHidden),
    Part("Panel/NoRanking", kHidden),
    Part<UIProgressBar>(kScrollBar),
    Bind<&C::trPanelTop>("Top", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>("Top/Button_back"),
};

// A row, below its root.
inline constexpr const char* kRank = "Left/Rank";
inline constexpr const char* kPostFix = "Left/Rank/PostFix";
inline constexpr const char* kName = "Left/Name";
inline constexpr const char* kPublic = "Left/Public";
inline constexpr const char* kMember = "Left/Member";
inline constexpr const char* kPoint = "Left/Point";
inline constexpr const char* kGrade = "Left/Grade/Label";
inline constexpr const char* kAggresive = "Left/Aggresive";
inline constexpr const char* kSearch = "Search";
inline constexpr ScreenWidget kRowWidgets[] = {
    Part<UILabel>(kRank),   Part<UILabel>(kPostFix), Part<UILabel>(kName),  Part<UILabel>(kPublic),
    Part<UILabel>(kMember), Part<UILabel>(kPoint),   Part<UILabel>(kGrade), Part<UILabel>(kAggresive),
    Part(kSearch),
};
} // namespace UIClanRankingScreen

inline constexpr ScreenDescription kClanRankingScreen{"UIClan/ClanRanking", UIClanRankingScreen::kWidgets,
                                                      UIClanRankingScreen::kButtons};
inline constexpr ScreenDescription kClanRankingRow{"UIClan/ClanRankingItem", UIClanRankingScreen::kRowWidgets};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanRanking*) {
    return kClanRankingScreen;
}

} // namespace Game
