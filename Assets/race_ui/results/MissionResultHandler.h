// Assets/race_ui/results/MissionResultHandler.h
#pragma once
// The mission race's result: cleared or failed, the grade reached with the time the next grade
// needs, the condition and the result against it, the race time, the experience bar filled through
// every level gained, the coins and experience cards counted up, the level-up pop-up, then OK (and
// Retry after a failure). OK reloads the league first while the player is in one, or skips the
// tutorial when it waits for that.
#include "Assets/data/RaceData.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_item_info;
class game_limited_item_info;
} // namespace brask::protocol

namespace Game {

// The limited offer the page keeps as its own copies.
struct MissionResultRecords {
    std::shared_ptr<brask::protocol::game_limited_item_info> limitItemInfo;
    std::shared_ptr<brask::protocol::game_item_info> limitItemDetailInfo;
};

struct MissionResultHandler : ScreenController<MissionResultHandler> {
    UILabel* labelExpDetail;
    UILabel* labelGainCoinValue;
    UILabel* labelGainExpCardValue;
    UILabel* labelGoalResultValue;
    UILabel* labelGoalValue;
    UILabel* labelLVAfter;
    UILabel* labelLVBefore;
    UILabel* labelResult;
    UILabel* labelButtonOk;
    UISlider* sliderExpAfter;
    UISlider* sliderExpBefore;
    UISprite* spriteLvUp;
    UISprite* spriteOkButtonPressed;
    UISprite* spriteRetryButtonPressed;
    OrvexEngine::GameObject m_goHeaderSuccess;
    OrvexEngine::GameObject m_goHeaderFail;
    OrvexEngine::GameObject m_goResultRank_A;
    OrvexEngine::GameObject m_goResultRank_BCD;
    UISprite* m_spBCD;
    OrvexEngine::GameObject m_goResultRank_S;
    OrvexEngine::GameObject goAchieveTimeGap;
    UILabel* labelResultTime;
    UILabel* labelGapTime;
    int32_t mStaticBeforeLvl;
    int32_t mBeforeLvl;
    int32_t mAfterLvl;
    float mBeforeTuningSlideValue;
    float mAfterTuningSlideValue;
    bool mIsMissionSuccess;
    bool mIsLvUp;
    bool mIsMaxLv;
    PopupUIManager* popupUIManager;
    // The tuning tutorial's handlers or the error pop-up's OK, while one of them shows.
    PopupSubscription m_popupSubscription;
    OrvexEngine::GameObject spriteButtonRetry;
    OrvexEngine::GameObject spriteButtonOK;
    NativeHandle<MissionResultRecords> m_Records;
    int32_t m_coinValue;
    int32_t m_expCardValue;
    int32_t m_coinAniValue;
    // The limited offer's panel once opened.
    OrvexEngine::GameObject limitShopManager;
    OrvexEngine::GameObject m_goLevelUpPopup;
    UILabel* m_lbLvPopupLevelValue;
    UILabel* m_lbLvPopupRentalValue;
    UILabel* m_lbLvPopupCoinBonusValue;
    UILabel* m_lbLvPopupUnlockInfo;

    bool get_clickEnable() const { return m_clickEnable; }
    void set_clickEnable(bool value) { m_clickEnable = value; }
    MissionResultRecords& Records() { return m_Records.Get(); }

    void Start();
    void OnDestroy();
    // Totals and thresholds as the cup page takes them; lackTime in milliseconds.
    void SetResult(RaceMode mode, bool success, int32_t rank, int32_t lap, int32_t oldLv, int32_t newLv,
                   int32_t oldExp, int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp, int32_t newLimitExp,
                   int32_t coin, int32_t conditionLap, int32_t conditionRank,
                   const brask::protocol::game_limited_item_info* limitedItemInfo,
                   const brask::protocol::game_item_info* limitedItemDetailInfo, int32_t lackTime,
                   int32_t expCardValue);
    void StartShakeAnimation();
    void EndSpriteResultAnimation();
    void SkipCoinAnimation();
    void StartExpSlideEffect();
    Orvex::ManagedCoroutine RunExpTimer();
    Orvex::ManagedCoroutine StartCoinAnimation();
    void ShowLevelUpPopup();
    void CloseLevelUpPopup();
    void ShowButtons();
    void ShowOpenLimitedShopPopup();
    void ShowLimiteItemResult();

    void OnOKButtonClicked();
    void OnRetryButtonClicked();
    void OnLevelUpPopupOkBtnClicked();
    void OnBuyPartsButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine OkButtonEffect();
    Orvex::ManagedCoroutine RetryButtonEffect();
    Orvex::ManagedCoroutine LevelUpPopupOkBtnEffect();
    void OkButtonAction();
    // The league reload's and the tutorial skip's ends, and the error pop-up's OK.
    void OnReloadLeagueData(int32_t result);
    void OnTutorialSkipComplete(int32_t result);
    void OnOkBtn(int32_t popupType);
    // The tuning tutorial's offer: cancel and close keep the player here, OK starts the tutorial.
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    void OnCloseBtn(int32_t popupType);
    void CancelTuningTutorial(int32_t result);
    void CloseMissionResultUI();
    void CloseResultUI() { CloseMissionResultUI(); }

private:
    void ShowGrade(int32_t grade, int32_t lackTime);
    void ShowCondition(RaceMode mode, int32_t rank, int32_t lap, int32_t conditionLap, int32_t conditionRank);
    // The error pop-up with the code; its OK runs the handler, when there is one.
    void OpenErrorPopup(int32_t result, void (MissionResultHandler::*handler)(int32_t));
    void OpenTuningTutorialPopup();
    // Whether the pressed pop-up was the tuning tutorial's offer, whose handlers then go.
    bool EndTuningTutorialPopup(int32_t popupType);
    void ShowOkAndRetry();
};

} // namespace Game
