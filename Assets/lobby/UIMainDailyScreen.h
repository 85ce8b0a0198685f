// Assets/lobby/UIMainDailyScreen.h
#pragma once
// The lobby's paths for the daily reward board and the daily quest panel, nested in "UIMain"/"Main":
// the board with its title, close button, the day box every day is made from and the reward
// pop-up; the quest button of the main screen; the quest panel with its texts, time left, the sand
// clock that counts it down, and buttons.
#include "Assets/lobby/UIMain.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UIMainDailyScreen {
using C = UIMain;

// One day's box below the board's template: its count and day, the look of each reward, the stamp,
// the dim cover and a car card's picture with its grade.
inline constexpr ScreenWidget kDayBoxWidgets[] = {
    Part<UILabel>("Label_reward_cnt", kHidden),
    Part<UILabel>("Label_day_cnt", kHidden),
    Part("Rewards"),
    Part<UISprite>("Rewards/Sprite_reward_coin", kHidden),
    Part<UISprite>("Rewards/Sprite_reward_trophy", kHidden),
    Part<UISprite>("Rewards/Sprite_reward_coupon", kHidden),
    Part<UISprite>("Rewards/Sprite_reward_gasoline", kHidden),
    Part<UISprite>("Rewards/Sprite_reward_clover", kHidden),
    Part<UISprite>("Rewards/Sprite_reward_exp", kHidden),
    Part<UISprite>("Sprite_reward_stamp", kHidden),
    Part<UISprite>("Sprite_dim", kHidden),
    Part<UITexture>("Texture_car_icon", kHidden),
    Part<UISprite>("Texture_car_icon/Sprite_grade"),
};

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_goPanelDailyReward>("PanelDailyReward", kModal),
    Bind<&C::m_lbDailyRewardTitle>("PanelDailyReward/Label_title"),
    Bind<&C::m_goDayRewardInfoItem>("PanelDailyReward/DayRewardInfoItem", kHidden),
    Bind<&C::m_goDailyRewardPopup>("PanelDailyReward/RewardPopup", kModal),
    Bind<&C::m_lbDailyRewardPopupTitle>("PanelDailyReward/RewardPopup/Label_title"),
    Bind<&C::m_lbDailyRewardPopupDesc>("PanelDailyReward/RewardPopup/Label_desc"),
    Bind<&C::m_goDailyQuestMainButton>("PanelMid/DailyQuestButton"),
    Part("PanelMid/DailyQuestButton/Sprite_state_end", kHidden),
    Bind<&C::m_plDailyQuest>("PanelDailyQuest", kModal),
    Bind<&C::m_lbQuestTitle>("PanelDailyQuest/Label_title"),
    Bind<&C::m_lbQuestReward>("PanelDailyQuest/Label_reward"),
    Bind<&C::m_lbQuestInfo>("PanelDailyQuest/Label_info"),
    Bind<&C::m_goRemainTime>("PanelDailyQuest/RemainTime"),
    Bind<&C::m_lbQuestRemainHour>("PanelDailyQuest/RemainTime/Label_hour"),
    Bind<&C::m_lbQuestRemainMin>("PanelDailyQuest/RemainTime/Label_min"),
    Bind<&C::m_scmSandClock>("PanelDailyQuest/RemainTime/SandClock"),
    Bind<&C::m_lbQuestOkButton>("PanelDailyQuest/Button_ok/Label"),
};

inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnDailyRewardCloseButtonClicked>("PanelDailyReward/Button_close"),
    Click<&C::OnDailyRewardPopupButton>("PanelDailyReward/RewardPopup/Button_ok"),
    Click<&C::OnDailyQuestButtonClicked>("PanelMid/DailyQuestButton"),
    Click<&C::OnDailyQuestOkButtonClicked>("PanelDailyQuest/Button_ok"),
    Click<&C::OnDailyQuestCloseButtonClicked>("PanelDailyQuest/Button_close"),
};

} // namespace UIMainDailyScreen

inline constexpr ScreenDescription kUIMainDayBox{nullptr, UIMainDailyScreen::kDayBoxWidgets};

namespace UIMainDailyScreen {
inline constexpr ScreenNested kNested[] = {{"PanelDailyReward/DayRewardInfoItem", &kUIMainDayBox}};
} // namespace UIMainDailyScreen

inline constexpr ScreenDescription kUIMainDailyScreen{nullptr, UIMainDailyScreen::kWidgets, UIMainDailyScreen::kButtons,
                                                      UIMainDailyScreen::kNested};

} // namespace Game
