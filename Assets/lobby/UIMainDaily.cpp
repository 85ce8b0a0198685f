#include "Assets/lobby/UIMain.h"

namespace Game {

void UIMain::InitDailyReward(int32_t) {}

Orvex::ManagedCoroutine UIMain::ShowDailyRewardStampAndPopup(int32_t, int32_t) {
    co_return;
}

void UIMain::EndOfStampAni() {}

void UIMain::OnDailyRewardPopupButton() {}

void UIMain::OnDailyRewardCloseButtonClicked() {}

void UIMain::DailyRewardClose() {}

void UIMain::OnDailyQuestButtonClicked() {}

void UIMain::OnDailyQuestOkButtonClicked() {}

void UIMain::OnDailyQuestCloseButtonClicked() {}

void UIMain::DailyQuestClose() {}

void UIMain::RequestGetDailyQuestReward(ResultCallback) {}

Orvex::ManagedCoroutine UIMain::DailyRewardCloseButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::DailyQuestMainButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::DailyQuestCloseButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::DailyQuestOkButtonEffect() {
    co_return;
}

} // namespace Game
