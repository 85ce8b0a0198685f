#include "Assets/race_ui/results/PracticeResultHandler.h"

#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {
namespace {

using namespace ResultWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

} // namespace

void PracticeResultHandler::Start() {
    m_onBackKey = ResultFlow::RegisterBackKey(this);
}

void PracticeResultHandler::SetResult(float currentRaceTime, float lastRaceTime) {
    mIsSuccess = ResultFlow::CompareRecord(currentRaceTime, lastRaceTime, m_lbLastRaceTime, m_lbCurrentRaceTime,
                                           m_lbDiffRaceTime, m_spRetryButton);
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    clickEnable = true;
}

void PracticeResultHandler::StartShakeAnimation() {
    UISoundEffectPlayer::PlayClip(mIsSuccess ? EffectName::SUCCESS_WIN : EffectName::FAIL_LOSE);
}

void PracticeResultHandler::SkipCoinAnimation() {
    if (m_coinAniValue != 0)
        m_coinAniValue = m_coinValue;
}

void PracticeResultHandler::OnOkButtonClicked() {
    ResultFlow::Gated<&PracticeResultHandler::OkButtonEffect>(*this, clickEnable);
}

void PracticeResultHandler::OnRetryButtonClicked() {
    ResultFlow::Gated<&PracticeResultHandler::RetryButtonEffect>(*this, clickEnable);
}

void PracticeResultHandler::OnBackKey() {
    ResultFlow::BackKey<&PracticeResultHandler::CloseResultUI>(*this, clickEnable);
}

Orvex::ManagedCoroutine PracticeResultHandler::OkButtonEffect() {
    return ResultFlow::PressThen<&PracticeResultHandler::OkButtonAction>(this, nullptr);
}

Orvex::ManagedCoroutine PracticeResultHandler::RetryButtonEffect() {
    return ResultFlow::PressThen<&ResultFlow::RetryRace<PracticeResultHandler>>(this, nullptr);
}

void PracticeResultHandler::OkButtonAction() {
    CloseResultUI();
}

void PracticeResultHandler::CloseResultUI() {
    ResultFlow::CloseResultUI(m_onBackKey);
}

} // namespace Game
