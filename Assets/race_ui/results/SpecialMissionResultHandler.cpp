// Assets/race_ui/results/SpecialMissionResultHandler.cpp
#include "Assets/race_ui/results/SpecialMissionResultHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/race_ui/results/ResultExperience.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"

#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using ResultFlow::LocalizeWithNumbers;

// Fills the special mission page from a single SetResult call, then takes it through a tap, the
// bar's run and the way out. The flag m_clickEnable is the gate for all input: SetResult opens it,
// OnScreenClicked closes it for the bar's run, ShowResultButtons opens it again and Leave closes
// it on the way out. SetUpBar leaves the start and end fills in mBeforeTuningSlideValue and
// mAfterTuningSlideValue. Start must have run before ShowRaceErrorResult can show anything, since
// it finds the pop-up manager.
constexpr Orvex::ColorLayout kRed{1, 0, 0, 1};
constexpr Orvex::ColorLayout kBlue{0, 0, 1, 1};

} // namespace

// Without a "Panel-Popup" object the manager stays null and ShowRaceErrorResult does nothing. The
// subscription made here lasts until Leave removes it.
void SpecialMissionResultHandler::Start() {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    AddPopupDelegate();
}

// The gate opens on the last line, once the labels, the bar and the stored outcome are set,
// because a tap starts the bar from these values.
void SpecialMissionResultHandler::SetResult(RaceMode mode, bool success, int32_t rank, int32_t lap, int32_t oldLv,
                                            int32_t newLv, int32_t oldExp, int32_t newExp, int32_t oldLimitExp,
                                            int32_t curLimitExp, int32_t newLimitExp, int32_t, int32_t raceRewardCoin,
                                            int32_t, int32_t conditionLap, int32_t conditionRank) {
    mIsMissionSuccess = success;
    mBeforeLvl = oldLv;
    mAfterLvl = newLv;
    // Only a failure clears this shared flag; after a success it keeps whatever value it had.
    if (!success)
        GameManager::needSpecialMissionAnimation = false;
    SetLabel(labelResult, Localization::Localize(success ? "RUI_MISSION_SUCCESS" : "RUI_MISSION_FAIL"));
    // SetLabel tests the label for itself, so the colour needs its own null test. Success is red
    // and failure blue.
    if (labelResult != nullptr)
        labelResult->color = success ? kRed : kBlue;
    SetLabel(labelButtonOk, Localization::Localize(success ? "RUI_BUTTON_OK" : "RUI_BUTTON_COMPLETE"));
    // The buttons stay hidden until the bar has run. The list holds addresses, so the handles
    // themselves are not copied.
    for (const OrvexEngine::GameObject* button : {&spriteButtonRetry, &spriteButtonBuyParts, &spriteButtonOK})
        Show(*button, false);
    ShowWidget(labelTouchMe, true);
    if (screenCollider)
        screenCollider.enabled(true);
    ShowCondition(mode, rank, lap, conditionLap, conditionRank);
    SetLabel(labelLVBefore, std::to_string(oldLv));
    SetUpBar(oldLv, newLv, oldExp, newExp, oldLimitExp, curLimitExp, newLimitExp);
    SetLabel(labelGainCoinValue, std::to_string(raceRewardCoin));
    m_clickEnable = true;
}

// Picks the goal text by mode: races decided by place show a rank, the lap-based modes show laps.
void SpecialMissionResultHandler::ShowCondition(RaceMode mode, int32_t rank, int32_t lap, int32_t conditionLap,
                                                int32_t conditionRank) {
    switch (mode) {
    case RaceMode::Normal:
    case RaceMode::Boss:
        // The numbers go in as rank first, laps second: a goal of rank 2 over 3 laps passes {2,
        // 3}. The translated texts must take them in that order.
        SetLabel(labelGoalValue, LocalizeWithNumbers(mode == RaceMode::Normal ? "CONDITION_2" : "CONDITION_1",
                                                     {conditionRank, conditionLap}));
        SetLabel(labelGoalResultValue, LocalizeWithNumbers("RANKING", {rank}));
        return;
    case RaceMode::Elimination:
    case RaceMode::TimeExtend:
    case RaceMode::Reverse:
        SetLabel(labelGoalValue, LocalizeWithNumbers("CONDITION_3", {conditionLap}));
        SetLabel(labelGoalResultValue, LocalizeWithNumbers("LAP", {lap}));
        return;
    // A mode without a condition text gets an empty goal.
    default:
        SetLabel(labelGoalValue, "");
        return;
    }
}

// Experience values are running totals, so each level's share is found by subtracting the total at
// which the level starts. The subtraction is done on integers before the conversion to float,
// which keeps small differences exact even for large totals.
void SpecialMissionResultHandler::SetUpBar(int32_t oldLv, int32_t newLv, int32_t oldExp, int32_t newExp,
                                           int32_t oldLimitExp, int32_t curLimitExp, int32_t newLimitExp) {
    using ResultExperience::DetailText;
    using ResultExperience::Fill;
    // A new level of 1 is never treated as a gain, whatever the old level was.
    const bool gained = newLv != 1 && oldLv != newLv;
    ShowWidget(labelLVAfter, gained);
    ShowWidget(spriteLVAni, gained);
    float before = 0.0f, after = 0.0f;
    if (gained) {
        SetLabel(labelLVAfter, std::to_string(newLv));
        // With totals going from 450 to 520 and limits of 400, 500 and 700, the detail gets 20 of
        // 200 with a gain of 70, and the after bar is filled from 20 and 200.
        SetLabel(labelExpDetail, DetailText(newExp - curLimitExp, newLimitExp - curLimitExp, newExp - oldExp, false));
        after = Fill(float(newExp - curLimitExp), float(newLimitExp - curLimitExp));
        // The old fill is measured on the old level's span, 50 of 100 in the same example. The
        // before slider itself stays at 0, as the bar now shows the new level.
        mBeforeTuningSlideValue = Fill(float(oldExp - oldLimitExp), float(curLimitExp - oldLimitExp));
    } else {
        // With no gain both bars share one span: limits of 400 and 600 with totals from 450 to 500
        // give 50 and 100 of 200.
        const int32_t span = newLimitExp - oldLimitExp;
        // At level 1 the total is shown as it is, without taking off the lower limit.
        SetLabel(labelExpDetail, DetailText(newLv == 1 ? newExp : newExp - oldLimitExp, span, newExp - oldExp, false));
        before = Fill(float(oldExp - oldLimitExp), float(span));
        after = Fill(float(newExp - oldLimitExp), float(span));
        mBeforeTuningSlideValue = before;
    }
    ResultExperience::SetSlider(sliderExpBefore, before);
    ResultExperience::SetSlider(sliderExpAfter, after);
    mAfterTuningSlideValue = after;
}

// The gate closes before the coroutine starts, so a second tap or a button press during the run is
// ignored.
void SpecialMissionResultHandler::OnScreenClicked() {
    if (!m_clickEnable)
        return;
    ShowWidget(labelTouchMe, false);
    m_clickEnable = false;
    StartExpSlideEffect();
}

// Does not touch the gate itself; OnScreenClicked has to close it first.
void SpecialMissionResultHandler::StartExpSlideEffect() {
    Game::StartCoroutine<&SpecialMissionResultHandler::RunExpTimer>(*this);
}

// Names itself and ShowResultButtons as compile-time arguments, which gives RunStep both the
// routine to repeat and the one that follows it.
Orvex::ManagedCoroutine SpecialMissionResultHandler::RunExpTimer() {
    return ResultExperience::RunStep<&SpecialMissionResultHandler::RunExpTimer,
                                     &SpecialMissionResultHandler::ShowResultButtons>(this, 0.5f);
}

// Has no wait inside, so the level marks go, the gate opens and the buttons appear in one go.
Orvex::ManagedCoroutine SpecialMissionResultHandler::ShowResultButtons() {
    ShowWidget(labelLVAfter, false);
    ShowWidget(spriteLVAni, false);
    m_clickEnable = true;
    Show(spriteButtonOK, true);
    Show(spriteButtonRetry, !mIsMissionSuccess);
    co_return;
}

// Returns true for one press per opened gate, so two quick presses cannot both ask for the page to
// close.
bool SpecialMissionResultHandler::Leave() {
    if (!m_clickEnable)
        return false;
    m_clickEnable = false;
    RemovePopupDelegate();
    return true;
}

void SpecialMissionResultHandler::OnOKButtonClicked() {
    if (Leave())
        ResultFlow::CloseResultUI(nullptr);
}

void SpecialMissionResultHandler::OnBuyPartsButtonClicked() {
    if (!Leave())
        return;
    // Set only after Leave agrees, so a refused press leaves the shared flag alone, and before the
    // close, so that whatever follows can read it.
    GameManager::isGoPurchaseParts = true;
    ResultFlow::CloseResultUI(nullptr);
}

void SpecialMissionResultHandler::OnGarageButtonClicked() {
    if (!Leave())
        return;
    // Follows the same order as the parts button: gate first, then the flag, then the close.
    GameManager::isRaceRetry = true;
    ResultFlow::CloseResultUI(nullptr);
}

void SpecialMissionResultHandler::AddPopupDelegate() {
    m_popupSubscription.Subscribe(popupUIManager, this, &SpecialMissionResultHandler::OnOkBtn, nullptr);
}

void SpecialMissionResultHandler::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

void SpecialMissionResultHandler::OnOkBtn(int32_t) {}

// Relies on the subscription from Start, so after Leave the pop-up's button no longer reaches
// OnOkBtn.
void SpecialMissionResultHandler::ShowRaceErrorResult(int32_t result) {
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                        LocalizeWithNumbers("ERROR_CODE", {result}), Localization::Localize("OK"),
                                        ResultFlow::kPopupError, this);
}

// The serialized entries are the widgets and objects this code only uses; the plain ones are state
// it sets itself, from Start or SetResult onwards.
ORVEX_SCRIPT_CLASS(SpecialMissionResultHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SpecialMissionResultHandler")
        ORVEX_SERIALIZED_FIELD(labelExpDetail)
        ORVEX_SERIALIZED_FIELD(labelGainCoinValue)
        ORVEX_SERIALIZED_FIELD(labelGoalResultValue)
        ORVEX_SERIALIZED_FIELD(labelGoalValue)
        ORVEX_SERIALIZED_FIELD(labelLVAfter)
        ORVEX_SERIALIZED_FIELD(labelLVBefore)
        ORVEX_SERIALIZED_FIELD(labelResult)
        ORVEX_SERIALIZED_FIELD(labelButtonOk)
        ORVEX_SERIALIZED_FIELD(labelTouchMe)
        ORVEX_SERIALIZED_FIELD(spriteLVAni)
        ORVEX_SERIALIZED_FIELD(sliderExpAfter)
        ORVEX_SERIALIZED_FIELD(sliderExpBefore)
        ORVEX_FIELD(popupUIManager)
        ORVEX_SERIALIZED_FIELD(spriteButtonBuyParts)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetry)
        ORVEX_SERIALIZED_FIELD(spriteButtonOK)
        ORVEX_SERIALIZED_FIELD(screenCollider)
        ORVEX_FIELD(mBeforeLvl)
        ORVEX_FIELD(mAfterLvl)
        ORVEX_FIELD(mBeforeTuningSlideValue)
        ORVEX_FIELD(mAfterTuningSlideValue)
        ORVEX_FIELD(m_clickEnable)
        ORVEX_FIELD(mIsMissionSuccess)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(OnScreenClicked)
        ORVEX_METHOD(StartExpSlideEffect)
        ORVEX_METHOD(RunExpTimer)
        ORVEX_METHOD(ShowResultButtons)
        ORVEX_METHOD(OnOKButtonClicked)
        ORVEX_METHOD(OnBuyPartsButtonClicked)
        ORVEX_METHOD(OnGarageButtonClicked)
        ORVEX_METHOD(AddPopupDelegate)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(ShowRaceErrorResult);
}

} // namespace Game
