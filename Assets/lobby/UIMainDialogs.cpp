#include "Assets/lobby/UIMain.h"

namespace Game {

Orvex::ManagedCoroutine UIMain::ShowEvaluatePopup(int32_t) {
    co_return;
}

void UIMain::OnEvaluateOkButton() {}

void UIMain::OnEvaluateCancelButton() {}

void UIMain::OnEvaluateCloseButton() {}

void UIMain::RequestEvaluateReward() {}

void UIMain::OnEventCodeButtonClicked() {}

void UIMain::OnEventCodeOkButtonClicked() {}

void UIMain::OnEventCloseButtonClicked() {}

void UIMain::RequestEventCode(ResultCallback) {}

void UIMain::OnGoogleLogInButtonClicked() {}

void UIMain::OnGoogleLogOutButtonClicked() {}

void UIMain::LoadInviteListComplete(bool) {}

void UIMain::LoadInviteListFailed() {}

void UIMain::OnOkBtn() {}

void UIMain::OnCloseBtn() {}

void UIMain::OnLeftBtn() {}

void UIMain::OnRightBtn() {}

} // namespace Game
