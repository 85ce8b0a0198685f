// Assets/lobby/UIMainPacksScreen.h
#pragma once
// The lobby's paths for the pack banner and the shop buttons, nested in "UIMain"/"Main": the
// banner's three forms, of which the screen shows one (starter pack with its clock, monthly pack
// offer, monthly pack bought with its days), each a button, and the trophy shop's button.
#include "Assets/lobby/UIMain.h"
#include "Assets/ui_common/RemainTimeClockManager.h"

namespace Game {

namespace UIMainPacksScreen {
using C = UIMain;
inline constexpr ScreenWidget kWidgets[] = {
    Part("PanelTop/Pack"),
    Part("PanelTop/Pack/Starter", kHidden),
    Part<RemainTimeClockManager>("PanelTop/Pack/Starter/TimeIcon", kHidden),
    Part<UILabel>("PanelTop/Pack/Starter/TimeIcon/Label_hour"),
    Part<UILabel>("PanelTop/Pack/Starter/TimeIcon/Label_colon"),
    Part<UILabel>("PanelTop/Pack/Starter/TimeIcon/Label_minute"),
    Part("PanelTop/Pack/Monthly", kHidden),
    Part("PanelTop/Pack/MonthlyBought", kHidden),
    Part<UILabel>("PanelTop/Pack/MonthlyBought/Label-Day"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::BuyStarterPack>("PanelTop/Pack/Starter/Button"),
    Click<&C::BuyMonthlyPack>("PanelTop/Pack/Monthly/Button"),
    Click<&C::GetMonthlyPack>("PanelTop/Pack/MonthlyBought/Button"),
    Click<&C::OpenGemShop>("PanelTop/Button_gem"),
};
// The banner's forms in packItemObject's order, for pack types 1 to 3.
inline constexpr const char* kPackForms[] = {"PanelTop/Pack/Starter", "PanelTop/Pack/Monthly",
                                             "PanelTop/Pack/MonthlyBought"};
} // namespace UIMainPacksScreen

inline constexpr ScreenDescription kUIMainPacksScreen{nullptr, UIMainPacksScreen::kWidgets, UIMainPacksScreen::kButtons};

} // namespace Game
