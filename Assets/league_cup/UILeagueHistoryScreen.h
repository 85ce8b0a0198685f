// Assets/league_cup/UILeagueHistoryScreen.h
#pragma once
// The league history's prefabs in the "UILeague" bundle. The list "LeagueHistory": its background,
// the top bar with the back button, the list panel with the clipped scroll view and its grid, and
// the row template the list copies, under an inactive holder. The detail "LeagueHistoryDetail": the
// top bar with the season title and the back button, the standings' parent and the row template.
// The detail rows carry the car information trigger. The back buttons and the rows' detail buttons send "OnClick" with themselves, except the detail's
// back, which sends "OnBack".
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/league_cup/UILeagueHistory.h"
#include "Assets/league_cup/UILeagueHistoryDetail.h"
#include "Assets/league_cup/UILeagueHistoryGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace LeagueHistoryRowScreen {
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("Rank"),
    Part<UILabel>("Season"),
    Part<UISprite>("UpDown"),
    Part<UILabel>("UpDown/Label"),
    Part<UILabel>("Grade"),
    Part<UISprite>("Detail"),
};
} // namespace LeagueHistoryRowScreen
inline constexpr ScreenDescription kLeagueHistoryRow{nullptr, LeagueHistoryRowScreen::kWidgets};

namespace LeagueHistoryDetailRowScreen {
inline constexpr ScreenWidget kWidgets[] = {
    Part("Left"),
    Part<UILabel>("Left/Rank"),
    Part<UILabel>("Left/Nickname"),
    Part<UILabel>("Left/Point"),
    Part("Left/prefab_lque_record_list"),
    Part<UISprite>("Left/prefab_lque_record_list/Highlight", kHidden),
    Part<UITexture>("Left/NationalFlag", kHidden),
    Part("Car"),
    Part<UILabel>("Car/Level"),
    Part<UISprite>("Car/CarGrade"),
    Part<UITexture>("Car/CarIcon", kHidden),
};
} // namespace LeagueHistoryDetailRowScreen
inline constexpr ScreenDescription kLeagueHistoryDetailRow{nullptr, LeagueHistoryDetailRowScreen::kWidgets};

namespace UILeagueHistoryScreen {
using C = UILeagueHistory;
inline constexpr const char* kBack = "PanelTop/Texture/Back";
inline constexpr const char* kGrid = "PanelHistoryList/Scroll/UIGrid";
inline constexpr const char* kRowTemplate = "Templates/HistoryRow";
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("PanelBackground"),
    Bind<&C::goPanelTop>("PanelTop", kHidden),
    Part("PanelTop/Texture"),
    Part<UISprite>(kBack),
    Bind<&C::goPanelHistoryList>("PanelHistoryList", kHidden),
    Bind<&C::goScroll>("PanelHistoryList/Scroll", kHidden),
    Part<UIPanel>("PanelHistoryList/Scroll"),
    Part<UILeagueHistoryGrid>(kGrid),
    Part("Templates", kHidden),
    Bind<&C::prefLeagueHistoryRank>(kRowTemplate),
};
inline constexpr ScreenNested kNested[] = {{kRowTemplate, &kLeagueHistoryRow}};
} // namespace UILeagueHistoryScreen

inline constexpr ScreenDescription kUILeagueHistoryScreen{"UILeague/LeagueHistory", UILeagueHistoryScreen::kWidgets, {},
                                                          UILeagueHistoryScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UILeagueHistory*) {
    return kUILeagueHistoryScreen;
}

namespace UILeagueHistoryDetailScreen {
using C = UILeagueHistoryDetail;
inline constexpr const char* kBack = "PanelTop/Texture/Back";
inline constexpr const char* kSeason = "PanelTop/Texture/Season";
inline constexpr const char* kRowTemplate = "Templates/HistoryDetailRow";
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("PanelBackground"),
    Bind<&C::goPanelTop>("PanelTop", kHidden),
    Part("PanelTop/Texture"),
    Part<UILabel>(kSeason),
    Bind<&C::goPanelHistoryList>("PanelHistoryList", kHidden),
    Part("Templates", kHidden),
    Bind<&C::prefHistoryDetailRank>(kRowTemplate),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>(kBack),
};
inline constexpr ScreenNested kNested[] = {{kRowTemplate, &kLeagueHistoryDetailRow}};
} // namespace UILeagueHistoryDetailScreen

inline constexpr ScreenDescription kUILeagueHistoryDetailScreen{
    "UILeague/LeagueHistoryDetail", UILeagueHistoryDetailScreen::kWidgets, UILeagueHistoryDetailScreen::kButtons,
    UILeagueHistoryDetailScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UILeagueHistoryDetail*) {
    return kUILeagueHistoryDetailScreen;
}

} // namespace Game
