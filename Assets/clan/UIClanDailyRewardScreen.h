// Assets/clan/UIClanDailyRewardScreen.h
#pragma once
// The daily reward pop-up's prefab "UIClan"/"ClanDailyRewardPopup": its body, hidden until it starts,
// with the reward's text and the OK and close buttons.
#include "Assets/clan/UIClanDailyReward.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"

namespace Game {

namespace UIClanDailyRewardScreen {
using C = UIClanDailyReward;
inline constexpr const char* kBody = "Panel";
inline constexpr const char* kReward = "Panel/LabelReward";
inline constexpr ScreenWidget kWidgets[] = {
    Part(kBody, kModal),
    Part<UILabel>(kReward),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnOk>("Panel/Button_ok"),
    Click<&C::OnClose>("Panel/Button_close"),
};
} // namespace UIClanDailyRewardScreen

inline constexpr ScreenDescription kClanDailyRewardScreen{"UIClan/ClanDailyRewardPopup",
                                                          UIClanDailyRewardScreen::kWidgets,
                                                          UIClanDailyRewardScreen::kButtons};

} // namespace Game
