/*
 * Runs the result page as a chain: SetResult stores the answer and picks the state, the header
 * animation's events play the sound and start StartCoinAnimation, and that coroutine counts the
 * gains before any button appears. It ends either in ShowButtons or in the limited offer, which
 * brings the buttons up afterwards. The state chosen in SetResult later decides whether OK closes
 * the page or opens the rank change, so SetResult must come before the animation events and the
 * clicks.
 */
#include "Assets/race_ui/results/LeagueResultHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/item/game_limited_item_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/league/player_league_rank_table_info.h"
#include "Assets/race_ui/results/LeagueRaceRankChange.h"
#include "Assets/race_ui/results/LeagueResultScreen.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Transform.h"

#include <string>

namespace Game {
namespace {

// Used for the coupons only; the coins are counted by CountCoins, which is given no step.
constexpr int32_t kCountStep = 5;

using namespace ResultWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

} // namespace

void LeagueResultHandler::Start() {
    // Both buttons stay hidden until the count-up is over, when ShowButtons brings them back.
    Show(spriteButtonOK, false);
    Show(spriteButtonRetry, false);
    ScreenController::Start();
}

void LeagueResultHandler::OnDestroy() {
    // Drops the page's copies of the answer before the base class is torn down.
    m_Records.Release();
    ScreenController::OnDestroy();
}

void LeagueResultHandler::SetResult(
    int32_t, float raceTime, float lastRaceTime, int32_t coin, int32_t coupon,
    const brask::protocol::player_league_race_rank_table_info* race_rank_table,
    const brask::protocol::player_league_rank_table_info* rank_table, int32_t change_rank_condition,
    const brask::protocol::game_limited_item_info* limitedItemInfo,
    const brask::protocol::game_item_info* limitedItemDetailInfo) {
    m_change_rank_condition = change_rank_condition;
    // Copied because the coin animation and the OK button read these records well after this call
    // has returned.
    Records() = {CopyOf(race_rank_table), CopyOf(rank_table), CopyOf(limitedItemInfo),
                 CopyOf(limitedItemDetailInfo)};
    // A previous time of 0 means no record, so any time succeeds; otherwise only a strictly faster
    // one does, and a tie fails. The comparison uses the seconds as given, before they are cut to
    // whole milliseconds.
    mIsSuccess = lastRaceTime == 0.0f || raceTime < lastRaceTime;
    // The cast drops any fraction of a millisecond: 61.5 seconds becomes 61500.
    m_recent_race_time = static_cast<int32_t>(raceTime * 1000.0f);
    m_last_race_time = static_cast<int32_t>(lastRaceTime * 1000.0f);
    SetLabel(labelRecordAfterValue, Common::Util::RaceTimeToString(m_recent_race_time));
    SetLabel(labelRecordBeforeValue, Common::Util::RaceTimeToString(m_last_race_time));
    if (mIsSuccess) {
        // A first record has nothing to be compared with, so the difference is hidden. Otherwise
        // the operands are ordered to stay positive and the sign is in the text: 62250 before and
        // 61500 now formats 750 after the minus.
        if (lastRaceTime * 1000.0f == 0.0f)
            ShowWidget(labelRecordDiffValue, false);
        else
            SetLabel(labelRecordDiffValue,
                     "(-" + Common::Util::RaceTimeToString(m_last_race_time - m_recent_race_time) + ")");
        if (labelRecordDiffValue != nullptr)
            labelRecordDiffValue->color = kColor5;
        SetLabel(labelButtonOk, Localization::Localize("NEXT"));
        set_currentState(LEAGUE_RESULT_STATE::SUCCESS_AT_FIRST);
        // Success enables clicks already here, while the failure branch leaves that to
        // ShowButtons.
        m_clickEnable = true;
    } else {
        // A tie's zero difference reads as no record, as the time formatter has it.
        SetLabel(labelRecordDiffValue,
                 "(+" + Common::Util::RaceTimeToString(m_recent_race_time - m_last_race_time) + ")");
        if (labelRecordDiffValue != nullptr)
            labelRecordDiffValue->color = kColor7;
        set_currentState(LEAGUE_RESULT_STATE::FAIL_AT_FIRST);
        SetLabel(labelButtonOk, Localization::Localize("RUI_BUTTON_COMPLETE"));
    }
    // Hidden here as well as in Start, so the buttons are hidden whichever of the two runs last.
    Show(spriteButtonRetry, false);
    Show(spriteButtonOK, false);
    Show(m_goHeaderFail, !mIsSuccess);
    Show(m_goHeaderSuccess, mIsSuccess);
    m_coinValue = coin;
    m_couponValue = coupon;
}

void LeagueResultHandler::StartShakeAnimation() {
    // Relies on mIsSuccess, so the result must be set before the header animation fires this
    // event.
    UISoundEffectPlayer::PlayClip(mIsSuccess ? EffectName::SUCCESS_WIN : EffectName::FAIL_LOSE);
}

void LeagueResultHandler::EndSpriteResultAnimation() {
    Game::StartCoroutine<&LeagueResultHandler::StartCoinAnimation>(*this);
}

void LeagueResultHandler::SkipCoinAnimation() {
    // Zero means the coin count has not begun, and a tap then does nothing. Once it runs, a tap
    // moves the shown value to the target, for example from 340 to 1200. The coupon count has its
    // own counter and is not skipped.
    if (m_coinAniValue != 0)
        m_coinAniValue = m_coinValue;
}

Orvex::ManagedCoroutine LeagueResultHandler::StartCoinAnimation() {
    const OrvexEngine::ScriptBehaviour behaviour(this);
    const OrvexEngine::GameObject self = behaviour.gameObject();
    // The counter is passed by address because the count spans many frames and SkipCoinAnimation
    // writes to the same field meanwhile.
    co_yield WaitForCoroutine(behaviour,
                              ResultFlow::CountCoins(self, labelGainCoinValue, &m_coinAniValue, &m_coinValue));
    co_yield WaitForSeconds(0.1f);
    // A local of the coroutine lives in its frame across the waits, so its address stays valid
    // until the count has finished.
    int32_t coupons = 0;
    co_yield WaitForCoroutine(behaviour, ResultFlow::CountUp(self, labelGainCouponValue, &coupons, &m_couponValue,
                                                             kCountStep, EffectName::COUPON_LOOP));
    // The offer needs both records. On this path the coroutine returns without showing the
    // buttons, which ShowLimiteItemResult does instead.
    if (Records().limitItemInfo != nullptr && Records().limitItemDetailInfo != nullptr) {
        co_yield WaitForSeconds(0.3f);
        ShowOpenLimitedShopPopup();
        co_return;
    }
    // Without an offer, Retry is shown only after a failure.
    ShowButtons(!mIsSuccess);
}

void LeagueResultHandler::ShowButtons(bool retry) {
    m_clickEnable = true;
    Show(spriteButtonRetry, retry);
    Show(spriteButtonOK, true);
}

void LeagueResultHandler::ShowOpenLimitedShopPopup() {
    ResultFlow::OpenLimitedOffer<&LeagueResultHandler::ShowLimiteItemResult>(*this);
}

void LeagueResultHandler::ShowLimiteItemResult() {
    // After the offer Retry appears whether the race was won or lost. The state is left alone, so
    // OK still leads where SetResult decided, although its label changes.
    ShowButtons(true);
    SetLabel(labelButtonOk, Localization::Localize("RUI_BUTTON_COMPLETE"));
}

void LeagueResultHandler::OnOKButtonClicked() {
    Gated<&LeagueResultHandler::OkButtonEffect>();
}

void LeagueResultHandler::OnRetryButtonClicked() {
    Gated<&LeagueResultHandler::RetryButtonEffect>();
}

void LeagueResultHandler::OnBuyPartsButtonClicked() {
    ResultFlow::BuyParts(*this, m_clickEnable);
}

void LeagueResultHandler::OnBackKey() {
    // Goes straight to the OK action, skipping the pressed effect that a click plays first.
    BackKey<&LeagueResultHandler::OkButtonAction>();
}

Orvex::ManagedCoroutine LeagueResultHandler::OkButtonEffect() {
    return PressThen<&LeagueResultHandler::OkButtonAction>(spriteButtonOkPressed);
}

Orvex::ManagedCoroutine LeagueResultHandler::RetryButtonEffect() {
    return PressThen<&ResultFlow::RetryRace<LeagueResultHandler>>(spriteButtonRetryPressed);
}

void LeagueResultHandler::OkButtonAction() {
    // A failure closes the page, while a new record goes on to the rank change; states not listed
    // make OK do nothing.
    switch (get_currentState()) {
    case LEAGUE_RESULT_STATE::FAIL_AT_FIRST:
    case LEAGUE_RESULT_STATE::SUCCESS_AT_LAST:
        CloseResultUI();
        return;
    case LEAGUE_RESULT_STATE::SUCCESS_AT_FIRST: {
        const OrvexEngine::GameObject next =
            ResultFlow::OpenNextScreen(OrvexEngine::ScriptBehaviour(this), "LeagueRaceRankChange(Clone)");
        // The page may fail to open or lack the component, and then nothing is passed on. The
        // records stay owned by this page, which releases them in OnDestroy, and the times go over
        // in milliseconds.
        if (LeagueRaceRankChange* change = next ? next.GetComponent<LeagueRaceRankChange>() : nullptr)
            change->ShowResult(Records().raceRankTable.get(), Records().rankTable.get(), m_change_rank_condition,
                               m_recent_race_time, m_last_race_time);
        return;
    }
    default:
        return;
    }
}

void LeagueResultHandler::CloseResultUI() {
    ResultFlow::CloseResultUI(nullptr);
    RemoveBackKey();
}

// The header animation's events reach StartShakeAnimation and EndSpriteResultAnimation by the
// names registered here, so renaming either affects the animation too.
ORVEX_SCRIPT_CLASS(LeagueResultHandler) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "LeagueResultHandler")
        ORVEX_SERIALIZED_FIELD(labelGainCoinValue)
        ORVEX_SERIALIZED_FIELD(labelGainCouponValue)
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
        ORVEX_FIELD(m_change_rank_condition)
        ORVEX_FIELD(m_recent_race_time)
        ORVEX_FIELD(m_last_race_time)
        ORVEX_FIELD(m_state)
        ORVEX_FIELD(m_coinValue)
        ORVEX_FIELD(m_couponValue)
        ORVEX_FIELD(mIsSuccess)
        ORVEX_FIELD(m_coinAniValue)
        ORVEX_FIELD(m_Records)
        ORVEX_FIELD(limitShopManager)
        ORVEX_METHOD(StartShakeAnimation)
        ORVEX_METHOD(EndSpriteResultAnimation)
        ORVEX_METHOD(SkipCoinAnimation)
        ORVEX_METHOD(StartCoinAnimation)
        ORVEX_METHOD(OnOKButtonClicked)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnBuyPartsButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OkButtonEffect)
        ORVEX_METHOD(RetryButtonEffect)
        ORVEX_METHOD(OkButtonAction)
        ORVEX_METHOD(CloseResultUI);
}

} // namespace Game
