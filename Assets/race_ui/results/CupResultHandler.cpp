/*
 * Runs the cup result page as a chain of steps, each starting the next. SetResult or
 * SetExpertResult must come first: they store the copied records, and SetRecord settles success or
 * failure, which later picks the sound, the buttons and where Next leads. The header animation's
 * events then start the experience bar, the bar hands over to the coin count, and that ends in the
 * level-up pop-up or in ShowButtons. Next, Retry and the pop-up's OK all go through the Gated
 * helper before their press coroutines run.
 */
#include "Assets/race_ui/results/CupResultHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/item/game_limited_item_info.h"
#include "Assets/race_ui/results/CupRankChange.h"
#include "Assets/race_ui/results/CupResultScreen.h"
#include "Assets/race_ui/results/ResultExperience.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

} // namespace

// The page's own records sit behind a native handle, so they are released here, before the base
// class does its teardown.
void CupResultHandler::OnDestroy() {
    m_Records.Release();
    ScreenController::OnDestroy();
}

void CupResultHandler::SetResult(int32_t, float raceTime, float lastRaceTime, int32_t oldLv, int32_t newLv,
                                 int32_t oldExp, int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp,
                                 int32_t newLimitExp, int32_t coin,
                                 const brask::protocol::player_cup_class_rank_table_info* rank_table,
                                 int32_t change_rank_condition,
                                 const brask::protocol::game_limited_item_info* limitedItemInfo,
                                 const brask::protocol::game_item_info* limitedItemDetailInfo) {
    // Assigning the whole struct drops everything an earlier result left, and the expert table is
    // null for a normal cup. Copies are needed because the records are read again when the buttons
    // appear and when Next is pressed, after this call has returned.
    Records() = {CopyOf(rank_table), nullptr, CopyOf(limitedItemInfo), CopyOf(limitedItemDetailInfo)};
    SetRecord(raceTime, lastRaceTime, oldLv, newLv, oldExp, newExp, oldLimitExp, curLimitExp, newLimitExp, coin,
              change_rank_condition);
}

void CupResultHandler::SetExpertResult(int32_t, float raceTime, float lastRaceTime, int32_t oldLv, int32_t newLv,
                                       int32_t oldExp, int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp,
                                       int32_t newLimitExp, int32_t coin,
                                       const brask::protocol::player_expert_cup_class_rank_table_info* rank_table,
                                       int32_t change_rank_condition,
                                       const brask::protocol::game_limited_item_info* limitedItemInfo,
                                       const brask::protocol::game_item_info* limitedItemDetailInfo) {
    // Here only the expert table is filled. NextButtonAction chooses the table by
    // ExpertCupManager's isExpertCup and not by which pointer is set, so this call belongs with
    // that flag being on.
    Records() = {nullptr, CopyOf(rank_table), CopyOf(limitedItemInfo), CopyOf(limitedItemDetailInfo)};
    SetRecord(raceTime, lastRaceTime, oldLv, newLv, oldExp, newExp, oldLimitExp, curLimitExp, newLimitExp, coin,
              change_rank_condition);
}

void CupResultHandler::SetRecord(float raceTime, float lastRaceTime, int32_t oldLv, int32_t newLv, int32_t oldExp,
                                 int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp, int32_t newLimitExp,
                                 int32_t coin, int32_t change_rank_condition) {
    m_change_rank_condition = change_rank_condition;
    // A previous best of exactly 0 means there is none, so a first finish succeeds whatever its
    // time. The comparison is strict and uses the seconds as given: 61.5 against 62.25 succeeds,
    // while 62.25 against 62.25 counts as a failure.
    mIsSuccess = lastRaceTime == 0.0f || raceTime < lastRaceTime;
    // From here on times are whole milliseconds, with the fraction cut off and not rounded: 61.5
    // becomes 61500 and 62.25 becomes 62250, so the difference label formats 750 behind a minus
    // sign.
    m_recent_race_time = static_cast<int32_t>(raceTime * 1000.0f);
    m_last_race_time = static_cast<int32_t>(lastRaceTime * 1000.0f);
    SetLabel(labelRecordAfterValue, Common::Util::RaceTimeToString(m_recent_race_time));
    SetLabel(labelRecordBeforeValue, Common::Util::RaceTimeToString(m_last_race_time));
    if (mIsSuccess) {
        // NextButtonAction reads this state later: after a success Next leads on to the rank
        // change, after a failure it closes the page, and the button's text is chosen to match.
        set_currentState(CUP_RESULT_STATE::SUCCESS_AT_FIRST);
        if (lastRaceTime == 0.0f)
            ShowWidget(labelRecordDiffValue, false);
        else
            SetLabel(labelRecordDiffValue,
                     "(-" + Common::Util::RaceTimeToString(m_last_race_time - m_recent_race_time) + ")");
        SetLabel(labelButtonOk, Localization::Localize("NEXT"));
    } else {
        // The subtraction below is turned round against the success branch, so the formatter again
        // gets zero or more and the sign comes from the text around it.
        set_currentState(CUP_RESULT_STATE::FAIL_AT_FIRST);
        // A tie's zero difference reads as no record, as the time formatter has it.
        SetLabel(labelRecordDiffValue,
                 "(+" + Common::Util::RaceTimeToString(m_recent_race_time - m_last_race_time) + ")");
        SetLabel(labelButtonOk, Localization::Localize("RUI_BUTTON_COMPLETE"));
    }
    if (labelRecordDiffValue != nullptr)
        labelRecordDiffValue->color = mIsSuccess ? kColor7 : kColor5;
    m_clickEnable = true;
    // Both buttons stay hidden while the bar and the coins run; ShowButtons or
    // ShowLimiteItemResult brings them back.
    Show(spriteButtonRetry, false);
    Show(spriteButtonOK, false);
    ResultExperience::SetUp(*this, {oldLv, newLv, oldExp, newExp, oldLimitExp, curLimitExp, newLimitExp});
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    m_coinValue = coin;
}

void CupResultHandler::StartShakeAnimation() {
    UISoundEffectPlayer::PlayClip(mIsSuccess ? EffectName::SUCCESS_WIN : EffectName::FAIL_LOSE);
}

void CupResultHandler::EndSpriteResultAnimation() {
    StartExpSlideEffect();
}

// A running value of 0 means the count has not begun, and the tap is ignored. Otherwise the value
// jumps to its target, from 40 to 250 for a gain of 250. CountCoins was given the address of this
// field, so it works on the changed value.
void CupResultHandler::SkipCoinAnimation() {
    if (m_coinAniValue != 0)
        m_coinAniValue = m_coinValue;
}

void CupResultHandler::StartExpSlideEffect() {
    ResultExperience::StartSounds(*this);
    Game::StartCoroutine<&CupResultHandler::RunExpTimer>(*this);
}

// RunStep is handed this coroutine itself as well as StartCoinAnimation, the step that follows the
// bar, so the order of the chain is fixed here by the template arguments.
Orvex::ManagedCoroutine CupResultHandler::RunExpTimer() {
    return ResultExperience::RunStep<&CupResultHandler::RunExpTimer, &CupResultHandler::StartCoinAnimation>(this);
}

Orvex::ManagedCoroutine CupResultHandler::StartCoinAnimation() {
    const OrvexEngine::GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    // The outer coroutine waits for the whole count. Both amounts are passed by address, which is
    // what lets SkipCoinAnimation act on a count already under way.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ResultFlow::CountCoins(self, labelGainCoinValue, &m_coinAniValue, &m_coinValue));
    co_yield WaitForSeconds(0.3f);
    // The buttons must wait for the pop-up after a level gained; CloseLevelUpPopup then goes on to
    // ShowButtons, so both branches meet there.
    if (mIsLvUp)
        ShowLevelUpPopup();
    else
        ShowButtons();
}

void CupResultHandler::ShowLevelUpPopup() {
    ResultExperience::ShowLevelUpPopup(*this);
}

void CupResultHandler::CloseLevelUpPopup() {
    ShowButtons();
    Show(m_goLevelUpPopup, false);
}

// Ends the chain by choosing between the limited offer and the buttons. The offer needs a failed
// race and both of its records; if either is null the page goes straight to its buttons.
void CupResultHandler::ShowButtons() {
    if (!mIsSuccess && Records().limitItemInfo != nullptr && Records().limitItemDetailInfo != nullptr) {
        ShowOpenLimitedShopPopup();
        return;
    }
    // The pop-up's OK passes through the same gate as the page's buttons, so clicks are enabled
    // again before these are shown. Retry is offered after a failure only.
    m_clickEnable = true;
    Show(spriteButtonRetry, !mIsSuccess);
    Show(spriteButtonOK, true);
}

void CupResultHandler::ShowOpenLimitedShopPopup() {
    ResultFlow::OpenLimitedOffer<&CupResultHandler::ShowLimiteItemResult>(*this);
}

// Continues the page once the offer is done. ShowButtons opens the offer only after a failure, so
// Retry is shown here without testing mIsSuccess again.
void CupResultHandler::ShowLimiteItemResult() {
    m_clickEnable = true;
    Show(spriteButtonRetry, true);
    Show(spriteButtonOK, true);
    SetLabel(labelButtonOk, Localization::Localize("RUI_BUTTON_COMPLETE"));
}

void CupResultHandler::OnNextButtonClicked() {
    Gated<&CupResultHandler::NextButtonEffect>();
}

void CupResultHandler::OnRetryButtonClicked() {
    Gated<&CupResultHandler::RetryButtonEffect>();
}

void CupResultHandler::OnLevelUpPopupOkBtnClicked() {
    Gated<&CupResultHandler::LevelUpPopupOkBtnEffect>();
}

// Unlike the other buttons this one starts no press coroutine of the page; the click flag is
// handed to BuyParts instead.
void CupResultHandler::OnBuyPartsButtonClicked() {
    ResultFlow::BuyParts(*this, m_clickEnable);
}

void CupResultHandler::OnBackKey() {
    BackKey<&CupResultHandler::NextButtonAction>();
}

Orvex::ManagedCoroutine CupResultHandler::NextButtonEffect() {
    return PressThen<&CupResultHandler::NextButtonAction>(spriteButtonOkPressed);
}

Orvex::ManagedCoroutine CupResultHandler::RetryButtonEffect() {
    return PressThen<&ResultFlow::RetryRace<CupResultHandler>>(spriteButtonRetryPressed);
}

// The pop-up's OK has no pressed sprite on this page, hence the null.
Orvex::ManagedCoroutine CupResultHandler::LevelUpPopupOkBtnEffect() {
    return PressThen<&CupResultHandler::CloseLevelUpPopup>(nullptr);
}

// Shared by the Next button, after its press effect, and by the back key, which comes here without
// that effect. The state set in SetRecord decides the way out, and any state not listed does
// nothing.
void CupResultHandler::NextButtonAction() {
    switch (get_currentState()) {
    case CUP_RESULT_STATE::FAIL_AT_FIRST:
    case CUP_RESULT_STATE::SUCCESS_AT_LAST:
        CloseResultUI();
        return;
    case CUP_RESULT_STATE::SUCCESS_AT_FIRST: {
        const OrvexEngine::GameObject next =
            ResultFlow::OpenNextScreen(OrvexEngine::ScriptBehaviour(this), "CupRankChange(Clone)");
        CupRankChange* change = next ? next.GetComponent<CupRankChange>() : nullptr;
        // Without the component there is no screen to fill, and this page is left open.
        if (change == nullptr)
            return;
        // Below code 2 the answer's ranking is not this race's: the one from the race's start is.
        const bool answered = m_change_rank_condition >= 2;
        // The local shared pointer keeps the race data, and the table inside it, alive while the
        // next screen reads it through a bare pointer. With no race at hand and a code below 2,
        // the table passed is null.
        const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
        const ExpertCupManager* expert = ExpertCupManager::get_instance();
        if (expert != nullptr && expert->isExpertCup)
            change->ShowExpertResult(answered ? Records().expertRankTable.get()
                                              : race != nullptr ? race->expertCupRaceRankTable.get() : nullptr,
                                     m_change_rank_condition, m_recent_race_time, m_last_race_time);
        else
            change->ShowResult(answered ? Records().rankTable.get()
                                        : race != nullptr ? race->cupRaceRankTable.get() : nullptr,
                               m_change_rank_condition, m_recent_race_time, m_last_race_time);
        return;
    }
    default:
        return;
    }
}

// No back key entry is passed to the shared close, because the one belonging to this page is taken
// off by RemoveBackKey.
void CupResultHandler::CloseResultUI() {
    ResultFlow::CloseResultUI(nullptr);
    RemoveBackKey();
}

// Registers the class with its fields and methods for the script runtime. Fields of the base come
// with ScreenControllerLayout and are not repeated, and the header animation's event methods have
// to stay in the method list.
ORVEX_SCRIPT_CLASS(CupResultHandler) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "CupResultHandler")
        ORVEX_SERIALIZED_FIELD(labelGainCoinValue)
        ORVEX_SERIALIZED_FIELD(labelRecordAfterValue)
        ORVEX_SERIALIZED_FIELD(labelRecordBeforeValue)
        ORVEX_SERIALIZED_FIELD(labelRecordDiffValue)
        ORVEX_SERIALIZED_FIELD(labelButtonOk)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetry)
        ORVEX_SERIALIZED_FIELD(spriteButtonOK)
        ORVEX_SERIALIZED_FIELD(spriteButtonOkPressed)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetryPressed)
        ORVEX_SERIALIZED_FIELD(m_goHeaderSuccess)
        ORVEX_SERIALIZED_FIELD(m_goHeaderFail)
        ORVEX_SERIALIZED_FIELD(labelExpDetail)
        ORVEX_SERIALIZED_FIELD(labelLVAfter)
        ORVEX_SERIALIZED_FIELD(labelLVBefore)
        ORVEX_SERIALIZED_FIELD(sliderExpAfter)
        ORVEX_SERIALIZED_FIELD(sliderExpBefore)
        ORVEX_SERIALIZED_FIELD(spriteLvUp)
        ORVEX_FIELD(mStaticBeforeLvl)
        ORVEX_FIELD(mBeforeLvl)
        ORVEX_FIELD(mAfterLvl)
        ORVEX_FIELD(mBeforeTuningSlideValue)
        ORVEX_FIELD(mAfterTuningSlideValue)
        ORVEX_FIELD(mIsSuccess)
        ORVEX_FIELD(mIsLvUp)
        ORVEX_FIELD(mIsMaxLv)
        ORVEX_SERIALIZED_FIELD(m_goLevelUpPopup)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupLevelValue)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupRentalValue)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupCoinBonusValue)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupUnlockInfo)
        ORVEX_FIELD(m_change_rank_condition)
        ORVEX_FIELD(m_recent_race_time)
        ORVEX_FIELD(m_last_race_time)
        ORVEX_FIELD(m_state)
        ORVEX_FIELD(m_coinValue)
        ORVEX_FIELD(m_coinAniValue)
        ORVEX_FIELD(m_Records)
        ORVEX_FIELD(limitShopManager)
        ORVEX_METHOD(StartShakeAnimation)
        ORVEX_METHOD(EndSpriteResultAnimation)
        ORVEX_METHOD(SkipCoinAnimation)
        ORVEX_METHOD(StartExpSlideEffect)
        ORVEX_METHOD(RunExpTimer)
        ORVEX_METHOD(StartCoinAnimation)
        ORVEX_METHOD(ShowLevelUpPopup)
        ORVEX_METHOD(CloseLevelUpPopup)
        ORVEX_METHOD(ShowButtons)
        ORVEX_METHOD(ShowOpenLimitedShopPopup)
        ORVEX_METHOD(ShowLimiteItemResult)
        ORVEX_METHOD(OnNextButtonClicked)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnLevelUpPopupOkBtnClicked)
        ORVEX_METHOD(OnBuyPartsButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(NextButtonEffect)
        ORVEX_METHOD(RetryButtonEffect)
        ORVEX_METHOD(LevelUpPopupOkBtnEffect)
        ORVEX_METHOD(NextButtonAction)
        ORVEX_METHOD(CloseResultUI);
}

} // namespace Game
