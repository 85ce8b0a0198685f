// Assets/clan/UIClanCreateScreen.h
#pragma once
// The clan creation screen's prefab "UIClan"/"ClanCreate": the form, hidden until the screen starts,
// with the name and level inputs and their labels, the two pairs of toggles, the player's coins and
// the cost, and the create button; the back button on its own panel.
#include "Assets/clan/UIClanCreate.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace UIClanCreateScreen {
using C = UIClanCreate;
// The toggles of one pair are one group: one of them is on.
inline constexpr int32_t kPublicGroup = 31;
inline constexpr int32_t kAttendanceGroup = 32;
inline constexpr const char* kCreate = "Panel/Button_create";
inline constexpr const char* kBack = "Back/Button_back";
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::goPanel>("Panel", kHidden),
    Bind<&C::inputName>("Panel/InputName"),
    Bind<&C::labelClanName>("Panel/InputName/Label"),
    Bind<&C::inputRank>("Panel/InputRank"),
    Bind<&C::labelClanRank>("Panel/InputRank/Label"),
    Bind<&C::togglePublic>("Panel/Public/Toggle_public"),
    Bind<&C::togglePrivate>("Panel/Public/Toggle_private"),
    Bind<&C::toggleAttendance>("Panel/Battle/Toggle_attend"),
    Bind<&C::toggleAbsence>("Panel/Battle/Toggle_absent"),
    Bind<&C::labelCoin>("Panel/Coin/Label"),
    Bind<&C::labelClanMakeCostCoin>("Panel/Cost/Label"),
    Bind<&C::trPanelBack>("Back", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClanCreateBtn>(kCreate),
    Click<&C::OnBack>(kBack),
};
} // namespace UIClanCreateScreen

inline constexpr ScreenDescription kClanCreateScreen{"UIClan/ClanCreate", UIClanCreateScreen::kWidgets,
                                                     UIClanCreateScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanCreate*) {
    return kClanCreateScreen;
}

} // namespace Game
