/*
 * Drives the practice result page from the comparison of two times to the page's closing.
 * SetResult fills the page and keeps the outcome in mIsSuccess, which StartShakeAnimation later
 * reads, so it has to run first. The buttons and the back key all go through ResultFlow with the
 * shared clickEnable flag. OK and the back key both end in CloseResultUI, while Retry hands over
 * to ResultFlow's race restart.
 */
#include "Assets/race_ui/results/PracticeResultHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {
namespace {

using namespace ResultWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

} // namespace

// Keeps the registered back key event, because CloseResultUI has to hand that same object back to
// ResultFlow.
void PracticeResultHandler::Start() {
    m_onBackKey = ResultFlow::RegisterBackKey(this);
}

void PracticeResultHandler::SetResult(float currentRaceTime, float lastRaceTime) {
    // One call both fills the three time labels and decides the outcome; the header below depends
    // on its answer.
    mIsSuccess = ResultFlow::CompareRecord(currentRaceTime, lastRaceTime, m_lbLastRaceTime, m_lbCurrentRaceTime,
                                           m_lbDiffRaceTime, m_spRetryButton);
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    // Set last, so clicks are enabled only once the times and the header are in place.
    clickEnable = true;
}

void PracticeResultHandler::StartShakeAnimation() {
    UISoundEffectPlayer::PlayClip(mIsSuccess ? EffectName::SUCCESS_WIN : EffectName::FAIL_LOSE);
}

// Jumps a count already under way to its final value. A shown value of 0 counts as not started and
// stays 0: with 30 of 100 shown it becomes 100, with 0 shown nothing changes.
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

// Goes straight to CloseResultUI, without the press effect that the OK button plays first.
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

// The serialized fields are those the page's screen description binds to prefab objects; the plain
// ones are state set at run time. Methods are registered under their names, so renaming one here
// also changes the name it is looked up by.
ORVEX_SCRIPT_CLASS(PracticeResultHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PracticeResultHandler")
        ORVEX_SERIALIZED_FIELD(m_lbGainCoinValue)
        ORVEX_SERIALIZED_FIELD(m_lbLastRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbCurrentRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbDiffRaceTime)
        ORVEX_SERIALIZED_FIELD(m_spRetryButton)
        ORVEX_SERIALIZED_FIELD(m_goHeaderSuccess)
        ORVEX_SERIALIZED_FIELD(m_goHeaderFail)
        ORVEX_FIELD(clickEnable)
        ORVEX_FIELD(m_coinValue)
        ORVEX_FIELD(mIsSuccess)
        ORVEX_FIELD(m_coinAniValue)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_METHOD(StartShakeAnimation)
        ORVEX_METHOD(EndSpriteResultAnimation)
        ORVEX_METHOD(SkipCoinAnimation)
        ORVEX_METHOD(OnOkButtonClicked)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OkButtonEffect)
        ORVEX_METHOD(RetryButtonEffect)
        ORVEX_METHOD(OkButtonAction)
        ORVEX_METHOD(CloseResultUI);
}

} // namespace Game
