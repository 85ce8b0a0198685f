#include "Assets/race_ui/results/PracticeResultHandler.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"

#include <cstdlib>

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
    const int32_t current = static_cast<int32_t>(currentRaceTime);
    const int32_t last = static_cast<int32_t>(lastRaceTime);
    SetLabel(m_lbLastRaceTime, Common::Util::RaceTimeToString(last));
    SetLabel(m_lbCurrentRaceTime, Common::Util::RaceTimeToString(current));
    const int32_t diff = current - last;
    if (lastRaceTime == 0.0f) {
        ShowWidget(m_spRetryButton, false);
        ShowWidget(m_lbDiffRaceTime, false);
    }
    if (lastRaceTime != 0.0f && diff >= 0) {
        mIsSuccess = false;
        ShowWidget(m_spRetryButton, true);
        // A tie's zero difference reads as no record, as the time formatter has it.
        SetLabel(m_lbDiffRaceTime, "+" + Common::Util::RaceTimeToString(diff));
        if (m_lbDiffRaceTime != nullptr)
            m_lbDiffRaceTime->color = kColor5;
    } else {
        mIsSuccess = true;
        ShowWidget(m_spRetryButton, false);
        SetLabel(m_lbDiffRaceTime, "-" + Common::Util::RaceTimeToString(std::abs(diff)));
        if (m_lbDiffRaceTime != nullptr)
            m_lbDiffRaceTime->color = kColor7;
    }
    Show(m_goHeaderFail, !mIsSuccess);
    Show(m_goHeaderSuccess, mIsSuccess);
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
    if (!clickEnable)
        return;
    clickEnable = false;
    CloseResultUI();
}

Orvex::ManagedCoroutine PracticeResultHandler::OkButtonEffect() {
    co_yield WaitForSeconds(kPressSeconds);
    OkButtonAction();
}

Orvex::ManagedCoroutine PracticeResultHandler::RetryButtonEffect() {
    co_yield WaitForSeconds(kPressSeconds);
    GameManager::isRaceRetry = true;
    CloseResultUI();
}

void PracticeResultHandler::OkButtonAction() {
    CloseResultUI();
}

void PracticeResultHandler::CloseResultUI() {
    ResultFlow::CloseResultUI(m_onBackKey);
}

} // namespace Game
