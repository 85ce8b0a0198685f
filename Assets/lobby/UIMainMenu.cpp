#include "Assets/lobby/UIMain.h"

namespace Game {

void UIMain::onMissionButtonClicked() {}

void UIMain::onCooperationButtonClicked() {}

void UIMain::onPracticeButtonClicked() {}

void UIMain::onBlueToothButtonClicked() {}

void UIMain::onGarageButtonClicked() {}

void UIMain::onLeagueGoButtonClicked() {}

void UIMain::onCupButtonClicked() {}

void UIMain::onCrewButtonClicked() {}

void UIMain::onAchievementButtonClicked() {}

void UIMain::OnClanClick() {}

void UIMain::onPartsButtonClicked() {}

void UIMain::onMessageButtonClicked() {}

void UIMain::onOptionButtonClicked() {}

void UIMain::ShowArticlePage() {}

void UIMain::ShowCollection() {}

void UIMain::OnMoreButtonClicked() {}

void UIMain::OnFriendButtonClicked() {}

Orvex::ManagedCoroutine UIMain::MissionButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::CoMissionButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::GarageButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::LeagueButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::CupButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::CrewButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::AchievementButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::ClanButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::PartsButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::MessageButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::OptionButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::BoardButtonClickEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::CollectionButtonClickEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::FriendButtonEffect() {
    co_return;
}

Orvex::ManagedCoroutine UIMain::LoadUI(Orvex::ManagedString*, Orvex::ManagedString*) {
    co_return;
}

void UIMain::CloseGameOption() {}

void UIMain::LockedButtonClicked(OrvexEngine::GameObject) {}

} // namespace Game
