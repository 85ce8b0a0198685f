/*
 * Drives the mission result page as a chain of steps. SetResult fills the labels and stores the
 * amounts, the end of the result sprite's animation starts the experience bar, and from there the
 * coin and card counts lead to the level-up pop-up or straight to ShowButtons. After a failure
 * ShowButtons may put a limited offer or the tuning tutorial before the buttons. The flag
 * m_clickEnable is shared by these steps and decides whether the back key counts. Pop-up presses
 * come back through m_popupSubscription with the pop-up's type, and OkButtonAction may wait for a
 * request before the page closes.
 */
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/race_ui/results/MissionResultHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/item/game_limited_item_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultExperience.h"
#include "Assets/race_ui/results/MissionResultScreen.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <array>
#include <string>
#include <vector>

namespace Game {
namespace {

using namespace ResultWidgets;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;
using prop = brask::prop;
using ResultFlow::LocalizeWithNumbers;

constexpr int32_t kCardStep = 50;
// Common.PopupType's POPUP_TUNING_TUTORIAL_START, and the coupons the tutorial's offer names.
constexpr int32_t kPopupTuningTutorialStart = 49;
constexpr int32_t kTuningTutorialCoupons = 500;
// Sent along with the error pop-up and compared again in OnOkBtn, so that a press from a pop-up of
// another type is ignored.
constexpr int32_t kPopupError = 1;
// On a scale of 255 the cleared colour is 225, 174, 46, a gold, and the failed one is 127 three
// times, a mid grey; both are fully opaque.
constexpr Orvex::ColorLayout kClearedColor{0.882353f, 0.682353f, 0.180392f, 1.0f};
constexpr Orvex::ColorLayout kFailedColor{0.498039f, 0.498039f, 0.498039f, 1.0f};

// achieve_no of this race's entry in the stage's progress, the special mission's when one runs.
int32_t Grade() {
    const StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return 0;
    const auto raceNo = static_cast<int16_t>(stage->m_raceNo);
    // A special mission takes two lookups, first the mission by its number and then the race
    // within it, while an ordinary race is found by its race number alone. Any missing link ends
    // in 0, a grade that ShowGrade turns away.
    if (stage->isSpecialMission) {
        std::shared_ptr<brask::protocol::player_mission_progress_info> mission;
        std::shared_ptr<brask::protocol::player_mission_progress_race_info> race;
        if (stage->m_specialMissionProgressTable != nullptr &&
            stage->m_specialMissionProgressTable->GetProgressTable(
                static_cast<int16_t>(stage->m_selectedSpecialMissionNo), mission) &&
            mission != nullptr && mission->GetRaceProgressTable(raceNo, race) && race != nullptr)
            return race->GetPropTable(prop::achieve_no);
        return 0;
    }
    std::shared_ptr<brask::protocol::player_stage_current_info> current;
    if (stage->m_player_stage_current_table != nullptr &&
        stage->m_player_stage_current_table->GetStageCurrentTable(raceNo, current) && current != nullptr)
        return current->GetPropTable(prop::achieve_no);
    return 0;
}

const char* RankSuffix(int32_t rank) {
    return rank == 1 ? "ST" : rank == 2 ? "ND" : rank == 3 ? "RD" : "TH";
}

} // namespace

void MissionResultHandler::Start() {
    // The pop-up manager is found by its object's name and stays null when there is none, so code
    // that opens a pop-up has to test it first.
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    ScreenController::Start();
}

void MissionResultHandler::OnDestroy() {
    // The offer's records sit behind a native handle, which is released here explicitly, ahead of
    // the base class's own OnDestroy.
    m_Records.Release();
    ScreenController::OnDestroy();
}

void MissionResultHandler::SetResult(RaceMode mode, bool success, int32_t rank, int32_t lap, int32_t oldLv,
                                     int32_t newLv, int32_t oldExp, int32_t newExp, int32_t oldLimitExp,
                                     int32_t curLimitExp, int32_t newLimitExp, int32_t coin, int32_t conditionLap,
                                     int32_t conditionRank,
                                     const brask::protocol::game_limited_item_info* limitedItemInfo,
                                     const brask::protocol::game_item_info* limitedItemDetailInfo, int32_t lackTime,
                                     int32_t expCardValue) {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // Seconds, or 0 when there is no race data or its list of times is empty. The label below
    // takes whole milliseconds: 83.25 becomes 83250, and the cast drops any fraction left.
    const float raceTime = race != nullptr && !race->raceTime.empty() ? race->raceTime[0] : 0.0f;
    mIsMissionSuccess = success;
    // Kept as copies because ShowButtons reads them only after the animations, long after the
    // caller passed its pointers in.
    Records() = {CopyOf(limitedItemInfo), CopyOf(limitedItemDetailInfo)};
    if (success) {
        SetLabel(labelResultTime, Common::Util::RaceTimeToString(static_cast<int32_t>(raceTime * 1000.0f)));
        ShowGrade(Grade(), lackTime);
        // Held back until ShowButtons, which shows it only if ShowGrade left a text in
        // labelGapTime.
        Show(goAchieveTimeGap, false);
        SetLabel(labelResult, Localization::Localize("RUI_MISSION_SUCCESS"));
        if (labelResult != nullptr)
            labelResult->color = kClearedColor;
        SetLabel(labelButtonOk, Localization::Localize("RUI_BUTTON_OK"));
    } else {
        GameManager::needMissionAnimation = false;
        SetLabel(labelResult, Localization::Localize("RUI_MISSION_FAIL"));
        if (labelResult != nullptr)
            labelResult->color = kFailedColor;
        SetLabel(labelButtonOk, Localization::Localize("RUI_BUTTON_COMPLETE"));
        if (m_spBCD != nullptr)
            m_spBCD->spriteName = Orvex::ManagedStringFromUTF8("");
    }
    // Neither button shows while the bar and the counts run; ShowButtons and ShowOkAndRetry bring
    // them back.
    Show(spriteButtonRetry, false);
    Show(spriteButtonOK, false);
    ShowCondition(mode, rank, lap, conditionLap, conditionRank);
    ResultExperience::SetUp(*this, {oldLv, newLv, oldExp, newExp, oldLimitExp, curLimitExp, newLimitExp});
    ShowHeader(success, m_goHeaderSuccess, m_goHeaderFail);
    // ShowGrade, which picks one badge and hides the others, runs only after a success, so a
    // failure has to clear all three here.
    if (!success) {
        for (const OrvexEngine::GameObject* badge : {&m_goResultRank_A, &m_goResultRank_BCD, &m_goResultRank_S})
            Show(*badge, false);
    }
    // The end values of the two counts. StartCoinAnimation passes the addresses of these fields
    // on, so they must be set before it runs.
    m_coinValue = coin;
    m_expCardValue = expCardValue;
    // From here the back key is taken, even before a button shows, since OnBackKey tests this flag
    // and not the buttons.
    m_clickEnable = true;
}

void MissionResultHandler::ShowGrade(int32_t grade, int32_t lackTime) {
    // Grades run from 1, the best, to 5. Any other value, such as the 0 Grade returns when it
    // finds no progress, leaves the badges and the gap text untouched.
    if (grade < 1 || grade > 5)
        return;
    // Indexed by grade - 1, each entry names the grade one better. Grade 3 reads index 2, "A",
    // gets the sprite "ms_rank_2" and shows the shared BCD badge.
    static constexpr std::array<const char*, 5> kNextGrade = {"", "S", "A", "B", "C"};
    if (m_spBCD != nullptr)
        m_spBCD->spriteName = Orvex::ManagedStringFromUTF8(("ms_rank_" + std::to_string(grade - 1)).c_str());
    // Grade 1 has nothing above it, so its text is emptied, and that is what later keeps
    // goAchieveTimeGap hidden.
    SetLabel(labelGapTime, grade == 1 ? std::string()
                                      : ResultFlow::LocalizeWithTexts("RUI_MISSION_RANKCOUNTER",
                                                                      {kNextGrade[grade - 1],
                                                                       Common::Util::RaceTimeToString(lackTime)}));
    Show(m_goResultRank_S, grade == 1);
    Show(m_goResultRank_A, grade == 2);
    Show(m_goResultRank_BCD, grade >= 3);
}

void MissionResultHandler::ShowCondition(RaceMode mode, int32_t rank, int32_t lap, int32_t conditionLap,
                                         int32_t conditionRank) {
    // The suffix labels are children of the result value's own label, so they are searched for
    // from its transform.
    const OrvexEngine::Transform goal =
        labelGoalResultValue != nullptr ? OrvexEngine::ScriptBehaviour(labelGoalResultValue).transform()
                                        : OrvexEngine::Transform();
    // Looking a suffix up also switches it on. The lap modes below call this for that effect alone
    // and drop the label it returns.
    const auto suffix = [&](const char* name) -> UILabel* {
        const OrvexEngine::Transform child = goal ? goal.Find(OrvexEngine::String(name)) : OrvexEngine::Transform();
        if (!child)
            return nullptr;
        child.gameObject().SetActive(true);
        return child.gameObject().GetComponent<UILabel>();
    };
    switch (mode) {
    case RaceMode::Normal:
    case RaceMode::Boss:
        // Both texts take the rank first and the lap second: a goal of rank 2 over 3 laps passes 2
        // and 3, to CONDITION_2 in a normal race and to CONDITION_1 against a boss.
        SetLabel(labelGoalValue, LocalizeWithNumbers(mode == RaceMode::Normal ? "CONDITION_2" : "CONDITION_1",
                                                     {conditionRank, conditionLap}));
        SetLabel(labelGoalResultValue, std::to_string(rank));
        SetLabel(suffix("Label_suffix_th"), RankSuffix(rank));
        return;
    case RaceMode::Elimination:
    case RaceMode::TimeExtend:
    case RaceMode::Reverse:
        // These modes are judged by laps, so the rank plays no part in the goal or in the result
        // shown.
        SetLabel(labelGoalValue, LocalizeWithNumbers("CONDITION_3", {conditionLap}));
        SetLabel(labelGoalResultValue, std::to_string(lap));
        suffix("Label_suffix_lab");
        return;
    default:
        // A mode without a known condition gets a blank goal, and the result value and its
        // suffixes stay as they are.
        SetLabel(labelGoalValue, "");
        return;
    }
}

void MissionResultHandler::StartShakeAnimation() {
    UISoundEffectPlayer::PlayClip(mIsMissionSuccess ? EffectName::SUCCESS_WIN : EffectName::FAIL_LOSE);
}

void MissionResultHandler::EndSpriteResultAnimation() {
    // Joins the result sprite's animation to the rest of the chain, which in this file is started
    // from here only.
    StartExpSlideEffect();
}

void MissionResultHandler::SkipCoinAnimation() {
    // CountCoins was given the address of m_coinAniValue, so moving the value to its end cuts a
    // running count short. While it is still 0 the skip does nothing.
    if (m_coinAniValue != 0)
        m_coinAniValue = m_coinValue;
}

void MissionResultHandler::StartExpSlideEffect() {
    ResultExperience::StartSounds(*this);
    Game::StartCoroutine<&MissionResultHandler::RunExpTimer>(*this);
}

Orvex::ManagedCoroutine MissionResultHandler::RunExpTimer() {
    // RunStep is given this coroutine and its successor as template arguments, and this is where
    // the experience bar is tied to the coin count. A step put between the two has to be named
    // here.
    return ResultExperience::RunStep<&MissionResultHandler::RunExpTimer, &MissionResultHandler::StartCoinAnimation>(
        this);
}

Orvex::ManagedCoroutine MissionResultHandler::StartCoinAnimation() {
    const OrvexEngine::ScriptBehaviour behaviour(this);
    const OrvexEngine::GameObject self = behaviour.gameObject();
    // The counts run one after the other: each wait holds this coroutine until the inner one has
    // ended, so the buttons or the level-up pop-up cannot come before both totals are reached.
    co_yield WaitForCoroutine(behaviour,
                              ResultFlow::CountCoins(self, labelGainCoinValue, &m_coinAniValue, &m_coinValue));
    co_yield WaitForSeconds(0.1f);
    // A local is enough here: it lives in the coroutine's frame, so its address stays valid across
    // the waits while CountUp works on it.
    int32_t cards = 0;
    co_yield WaitForCoroutine(behaviour, ResultFlow::CountUp(self, labelGainExpCardValue, &cards, &m_expCardValue,
                                                             kCardStep, EffectName::GET_COIN_LOOP));
    co_yield WaitForSeconds(0.3f);
    // With a level gained the chain pauses at the pop-up, and CloseLevelUpPopup takes it up again
    // through ShowButtons.
    if (mIsLvUp)
        ShowLevelUpPopup();
    else
        ShowButtons();
}

void MissionResultHandler::ShowLevelUpPopup() {
    ResultExperience::ShowLevelUpPopup(*this);
}

void MissionResultHandler::CloseLevelUpPopup() {
    ShowButtons();
    Show(m_goLevelUpPopup, false);
}

void MissionResultHandler::ShowButtons() {
    // A success ends here with OK alone. Retry, the limited offer and the tuning tutorial belong
    // to the failure path below.
    if (mIsMissionSuccess) {
        m_clickEnable = true;
        Show(spriteButtonOK, true);
        Show(goAchieveTimeGap, labelGapTime != nullptr && !Orvex::ManagedStringToUTF8(labelGapTime->text).empty());
        return;
    }
    const DataStore* store = DataManager::GetStore();
    // Order decides when several apply: the offer, which needs both of its records, comes before
    // the tutorial, and the plain buttons come last. With both records present and tutorialEx at
    // 1, only the offer opens.
    if (Records().limitItemInfo != nullptr && Records().limitItemDetailInfo != nullptr)
        ShowOpenLimitedShopPopup();
    else if (store != nullptr && store->tutorial == 0 && store->tutorialEx == 1)
        OpenTuningTutorialPopup();
    else
        ShowOkAndRetry();
}

void MissionResultHandler::ShowOkAndRetry() {
    // The failure path's common end: the offer's result, a cancelled tutorial and the plain case
    // all arrive here, and the flag has to be raised again because the tutorial's pop-up lowers
    // it.
    m_clickEnable = true;
    Show(spriteButtonOK, true);
    Show(spriteButtonRetry, true);
}

void MissionResultHandler::ShowOpenLimitedShopPopup() {
    // ShowLimiteItemResult is handed over as the way back from the offer, and it shows the buttons
    // that were held back for it.
    ResultFlow::OpenLimitedOffer<&MissionResultHandler::ShowLimiteItemResult>(*this);
}

void MissionResultHandler::ShowLimiteItemResult() {
    ShowOkAndRetry();
}

void MissionResultHandler::OpenTuningTutorialPopup() {
    // Keeps the back key from acting on the page behind while the pop-up waits for an answer.
    m_clickEnable = false;
    if (popupUIManager == nullptr)
        return;
    // Subscribed before the pop-up opens, so no press is missed. The null fills the place where
    // OpenErrorPopup passes its OK handler, since this pop-up answers through left, right and
    // close.
    m_popupSubscription.Subscribe(popupUIManager, this, nullptr, &MissionResultHandler::OnCloseBtn,
                                  &MissionResultHandler::OnLeftBtn, &MissionResultHandler::OnRightBtn);
    popupUIManager->OpenChoosePopup(Localization::Localize("TUTO_POPUP_TITLE"),
                                    LocalizeWithNumbers("TUTO_POPUP_START", {kTuningTutorialCoupons}),
                                    Localization::Localize("CANCEL"), Localization::Localize("OK"),
                                    kPopupTuningTutorialStart, this);
}

bool MissionResultHandler::EndTuningTutorialPopup(int32_t popupType) {
    // A press from another type of pop-up leaves the subscription in place, and false tells the
    // caller to do nothing. On a match the subscription ends, so one offer gets one answer.
    if (popupType != kPopupTuningTutorialStart)
        return false;
    m_popupSubscription.Unsubscribe();
    return true;
}

void MissionResultHandler::OnLeftBtn(int32_t popupType) {
    if (!EndTuningTutorialPopup(popupType))
        return;
    GarageDataManager* garage = GarageDataManager::get_instance();
    // With no garage manager there is nobody to send the refusal to, so the buttons come back at
    // once; otherwise they wait for the reply.
    if (garage == nullptr) {
        ShowOkAndRetry();
        return;
    }
    // The reply may arrive after the page has gone. The callback therefore holds this handle
    // instead of a bare pointer, tests it, and only then fetches the handler from it.
    const HeldBehaviour self(this);
    garage->RequestTutorialTuning(true, [self](int32_t result) {
        if (self)
            static_cast<MissionResultHandler*>(self.GetLayout())->CancelTuningTutorial(result);
    });
}

void MissionResultHandler::OnCloseBtn(int32_t popupType) {
    // Closing the offer counts as cancelling it, request included.
    OnLeftBtn(popupType);
}

void MissionResultHandler::OnRightBtn(int32_t popupType) {
    if (!EndTuningTutorialPopup(popupType))
        return;
    // Both flags are static and so outlast the page; they are set before the close so that they
    // are in place once it begins.
    GameManager::isRaceRetry = true;
    GarageDataManager::isStartTuningTutorial = true;
    CloseMissionResultUI();
}

void MissionResultHandler::CancelTuningTutorial(int32_t) {
    // The result code is ignored on purpose of the flow: whether the refusal went through or not,
    // the player gets OK and Retry.
    ShowOkAndRetry();
}

void MissionResultHandler::OnOKButtonClicked() {
    // Each button takes the same route: Gated starts the effect coroutine, and PressThen there is
    // given the pressed sprite and the action to follow.
    Gated<&MissionResultHandler::OkButtonEffect>();
}

void MissionResultHandler::OnRetryButtonClicked() {
    Gated<&MissionResultHandler::RetryButtonEffect>();
}

void MissionResultHandler::OnLevelUpPopupOkBtnClicked() {
    Gated<&MissionResultHandler::LevelUpPopupOkBtnEffect>();
}

void MissionResultHandler::OnBuyPartsButtonClicked() {
    ResultFlow::BuyParts(*this, m_clickEnable);
}

void MissionResultHandler::OnBackKey() {
    if (!m_clickEnable)
        return;
    // Lowered before anything else, so a second press cannot start the same action again while a
    // reload or a skip request is running. The branches that keep the page open have to raise it
    // again.
    m_clickEnable = false;
    if (m_goLevelUpPopup && m_goLevelUpPopup.activeInHierarchy()) {
        // Closing the pop-up goes through ShowButtons, whose branches decide when the page takes
        // input again.
        CloseLevelUpPopup();
        return;
    }
    // The offer's pop-up takes the key while it is open.
    if (limitShopManager && Orvex::GetModuleInterface<ILimitShopUIManager>().isOpenShop(limitShopManager)) {
        // This page did nothing with the key, so the flag goes back to what it was.
        m_clickEnable = true;
        return;
    }
    OkButtonAction();
}

Orvex::ManagedCoroutine MissionResultHandler::OkButtonEffect() {
    return PressThen<&MissionResultHandler::OkButtonAction>(spriteOkButtonPressed);
}

Orvex::ManagedCoroutine MissionResultHandler::RetryButtonEffect() {
    return PressThen<&ResultFlow::RetryRace<MissionResultHandler>>(spriteRetryButtonPressed);
}

Orvex::ManagedCoroutine MissionResultHandler::LevelUpPopupOkBtnEffect() {
    // The pop-up's OK has no pressed sprite to show, hence the null.
    return PressThen<&MissionResultHandler::CloseLevelUpPopup>(nullptr);
}

void MissionResultHandler::OkButtonAction() {
    const PlayerDataManager* player = PlayerDataManager::get_instance();
    DataStore* store = DataManager::GetStore();
    // The league comes before the tutorial. With a nonzero game_league_progress but no league
    // manager, the tutorial branch is passed over as well and the page simply closes.
    if (player != nullptr && player->game_league_progress != 0) {
        if (LeagueManager* league = LeagueManager::get_instance()) {
            // The page stays open during the reload; OnReloadLeagueData decides whether it closes.
            OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                league->ReloadLeagueData(MakeDelegate<ReloadComplete>(this, &MissionResultHandler::OnReloadLeagueData))
                    .ToManagedObject());
            return;
        }
    } else if (store != nullptr && store->tutorial == 2) {
        // Held by handle for the same reason as in OnLeftBtn: the page may be gone when the answer
        // comes.
        store->RequestTutorialSkip([self = HeldBehaviour(this)](int32_t result) {
            if (self)
                static_cast<MissionResultHandler*>(self.GetLayout())->OnTutorialSkipComplete(result);
        });
        return;
    }
    CloseMissionResultUI();
}

void MissionResultHandler::OnReloadLeagueData(int32_t result) {
    // 1 stands for success. Any other code opens the error pop-up, whose OK runs OkButtonAction
    // again and so repeats the reload for as long as it keeps failing.
    if (result == 1)
        CloseMissionResultUI();
    else
        OpenErrorPopup(result, &MissionResultHandler::OnOkBtn);
}

void MissionResultHandler::OnTutorialSkipComplete(int32_t result) {
    if (result == 1) {
        CloseMissionResultUI();
        return;
    }
    // A refused skip left the page with no way on: the error shows and the buttons take taps again.
    OpenErrorPopup(result, nullptr);
    // Has to follow OpenErrorPopup, which lowers the flag. With no handler passed there is no
    // subscription either, so nothing else would raise it after this error.
    m_clickEnable = true;
}

void MissionResultHandler::OpenErrorPopup(int32_t result, void (MissionResultHandler::*handler)(int32_t)) {
    m_clickEnable = false;
    if (popupUIManager == nullptr)
        return;
    // OK is the pop-up's only way on, which the page waits for: its close, by the back key too, does
    // what OK does.
    if (handler != nullptr)
        m_popupSubscription.Subscribe(popupUIManager, this, handler, handler);
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                    LocalizeWithNumbers("ERROR_CODE", {result}), Localization::Localize("OK"),
                                    kPopupError, this);
}

void MissionResultHandler::OnOkBtn(int32_t popupType) {
    if (popupType != kPopupError)
        return;
    // Ended before the action runs, because another failed reload subscribes anew through
    // OpenErrorPopup and that subscription must not be the one removed.
    m_popupSubscription.Unsubscribe();
    OkButtonAction();
}

void MissionResultHandler::CloseMissionResultUI() {
    // The shared way out for OK, a finished reload or skip, and the start of the tutorial. The
    // back key is given up last, so the page no longer answers to it once closed.
    ResultFlow::CloseResultUI(nullptr);
    RemoveBackKey();
}

ORVEX_SCRIPT_CLASS(MissionResultHandler) {
    // Builds on ScreenControllerLayout, so inherited members such as m_clickEnable are not listed.
    // SetResult and the private helpers have no entry, while the coroutines and the pop-up and
    // button handlers are registered by name; a renamed one needs its entry changed too.
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "MissionResultHandler")
        ORVEX_SERIALIZED_FIELD(labelExpDetail)
        ORVEX_SERIALIZED_FIELD(labelGainCoinValue)
        ORVEX_SERIALIZED_FIELD(labelGainExpCardValue)
        ORVEX_SERIALIZED_FIELD(labelGoalResultValue)
        ORVEX_SERIALIZED_FIELD(labelGoalValue)
        ORVEX_SERIALIZED_FIELD(labelLVAfter)
        ORVEX_SERIALIZED_FIELD(labelLVBefore)
        ORVEX_SERIALIZED_FIELD(labelResult)
        ORVEX_SERIALIZED_FIELD(labelButtonOk)
        ORVEX_SERIALIZED_FIELD(sliderExpAfter)
        ORVEX_SERIALIZED_FIELD(sliderExpBefore)
        ORVEX_SERIALIZED_FIELD(spriteLvUp)
        ORVEX_SERIALIZED_FIELD(spriteOkButtonPressed)
        ORVEX_SERIALIZED_FIELD(spriteRetryButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_goHeaderSuccess)
        ORVEX_SERIALIZED_FIELD(m_goHeaderFail)
        ORVEX_SERIALIZED_FIELD(m_goResultRank_A)
        ORVEX_SERIALIZED_FIELD(m_goResultRank_BCD)
        ORVEX_SERIALIZED_FIELD(m_spBCD)
        ORVEX_SERIALIZED_FIELD(m_goResultRank_S)
        ORVEX_SERIALIZED_FIELD(goAchieveTimeGap)
        ORVEX_SERIALIZED_FIELD(labelResultTime)
        ORVEX_SERIALIZED_FIELD(labelGapTime)
        ORVEX_FIELD(mStaticBeforeLvl)
        ORVEX_FIELD(mBeforeLvl)
        ORVEX_FIELD(mAfterLvl)
        ORVEX_FIELD(mBeforeTuningSlideValue)
        ORVEX_FIELD(mAfterTuningSlideValue)
        ORVEX_FIELD(mIsMissionSuccess)
        ORVEX_FIELD(mIsLvUp)
        ORVEX_FIELD(mIsMaxLv)
        ORVEX_FIELD(popupUIManager)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetry)
        ORVEX_SERIALIZED_FIELD(spriteButtonOK)
        ORVEX_FIELD(m_Records)
        ORVEX_FIELD(m_coinValue)
        ORVEX_FIELD(m_expCardValue)
        ORVEX_FIELD(m_coinAniValue)
        ORVEX_FIELD(limitShopManager)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_SERIALIZED_FIELD(m_goLevelUpPopup)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupLevelValue)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupRentalValue)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupCoinBonusValue)
        ORVEX_SERIALIZED_FIELD(m_lbLvPopupUnlockInfo)
        ORVEX_METHOD(StartShakeAnimation)
        ORVEX_METHOD(EndSpriteResultAnimation)
        ORVEX_METHOD(SkipCoinAnimation)
        ORVEX_METHOD(StartExpSlideEffect)
        ORVEX_METHOD(RunExpTimer)
        ORVEX_METHOD(StartCoinAnimation)
        ORVEX_METHOD(ShowLevelUpPopup)
        ORVEX_METHOD(CloseLevelUpPopup)
        ORVEX_METHOD(ShowButtons)
        ORVEX_METHOD(ShowLimiteItemResult)
        ORVEX_METHOD(OnOKButtonClicked)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnLevelUpPopupOkBtnClicked)
        ORVEX_METHOD(OnBuyPartsButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OkButtonEffect)
        ORVEX_METHOD(RetryButtonEffect)
        ORVEX_METHOD(LevelUpPopupOkBtnEffect)
        ORVEX_METHOD(OkButtonAction)
        ORVEX_METHOD(OnReloadLeagueData)
        ORVEX_METHOD(OnTutorialSkipComplete)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(CancelTuningTutorial)
        ORVEX_METHOD(ShowOpenLimitedShopPopup)
        ORVEX_METHOD(CloseMissionResultUI);
}

} // namespace Game
