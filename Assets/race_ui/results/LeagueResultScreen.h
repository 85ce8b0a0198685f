// Assets/race_ui/results/LeagueResultScreen.h
#pragma once
// The league result page's prefab "Race/League": the coupons, the record parts, OK and Retry.
#include "Assets/race_ui/results/LeagueResultHandler.h"
#include "Assets/race_ui/results/ResultScreenParts.h"

namespace Game {

namespace LeagueResultScreen {
using L = LeagueResultHandler;
inline constexpr ScreenWidget kWidgets[] = {Bind<&L::labelGainCouponValue>("Coupon/Label_value")};
inline constexpr ScreenButton kButtons[] = {
    Click<&L::OnOKButtonClicked>("Button_OK"),
    Click<&L::OnRetryButtonClicked>("Button_Retry"),
};
inline constexpr ScreenNested kNested[] = {{"", &ResultScreenParts::kRecord<L>}};
} // namespace LeagueResultScreen

inline constexpr ScreenDescription kLeagueResultScreen{
    "Race/League", LeagueResultScreen::kWidgets, LeagueResultScreen::kButtons, LeagueResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const LeagueResultHandler*) {
    return kLeagueResultScreen;
}

} // namespace Game
