// Assets/clan/UIClanManageScreen.h
#pragma once
// The clan management pop-up's prefab "UIClan/ClanManage": below its body "Panel" the welcome input
// with its text and the break-up's time left, the lowest level's input, the public and closed
// toggles, the attendance toggles, the break-up, leave and cancel-break-up choices (hidden), and
// the close and cancel buttons.
#include "Assets/clan/UIClanManage.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace UIClanManageScreen {
using P = UIClanManage;
inline constexpr const char* kLevelInput = "Panel/ClanLimitLevel/Input";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&P::trPanel>("Panel", kModal),
    Bind<&P::inputWelcome>("Panel/Welcome"),
    Part<UILabel>("Panel/Welcome/Label"),
    Part<UILabel>("Panel/Welcome/RemainBreakUpTime", kHidden),
    Part("Panel/ClanLimitLevel"),
    Bind<&P::inputRank>(kLevelInput),
    Bind<&P::labelClanLimit>("Panel/ClanLimitLevel/Input/Label"),
    Bind<&P::togglePublic>("Panel/Public"),
    Bind<&P::togglePrivate>("Panel/Private"),
    Bind<&P::toggleParticipation>("Panel/Participation"),
    Bind<&P::toggleAbsence>("Panel/Absence"),
    Bind<&P::trBreakUp>("Panel/BreakUp", kHidden),
    Part<UIToggle>("Panel/BreakUp/Yes"),
    Bind<&P::trLeave>("Panel/Leave", kHidden),
    Part<UIToggle>("Panel/Leave/Yes"),
    Part<UIToggle>("Panel/Leave/No"),
    Bind<&P::trCancleBreakUp>("Panel/CancelBreakUp", kHidden),
    Part<UIToggle>("Panel/CancelBreakUp/Yes"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&P::OnClose>("Panel/Close"),
    Click<&P::OnCancel>("Panel/Cancel"),
};
} // namespace UIClanManageScreen

inline constexpr ScreenDescription kClanManageScreen{"UIClan/ClanManage", UIClanManageScreen::kWidgets,
                                                     UIClanManageScreen::kButtons};

} // namespace Game
