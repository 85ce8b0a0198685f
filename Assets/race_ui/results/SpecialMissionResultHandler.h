// Assets/race_ui/results/SpecialMissionResultHandler.h
#pragma once
// The special mission's lighter result page: cleared or failed, the condition and the result
// against it, the level with its experience bar and the race's reward coins. A tap on the screen
// runs the bar; then OK (and Retry after a failure) lead back to the main scene. No count-up, no
// grade, no level-up pop-up, no pressed buttons, no sounds.
#include "Assets/data/RaceData.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct SpecialMissionResultHandler : Orvex::ScriptBehaviourLayout {
    UILabel* labelExpDetail;
    UILabel* labelGainCoinValue;
    UILabel* labelGoalResultValue;
    UILabel* labelGoalValue;
    UILabel* labelLVAfter;
    UILabel* labelLVBefore;
    UILabel* labelResult;
    UILabel* labelButtonOk;
    UILabel* labelTouchMe;
    UISprite* spriteLVAni;
    UISlider* sliderExpAfter;
    UISlider* sliderExpBefore;
    PopupUIManager* popupUIManager;
    // OnOkBtn on the pop-up's one button while the page shows.
    PopupSubscription m_popupSubscription;
    OrvexEngine::GameObject spriteButtonBuyParts;
    OrvexEngine::GameObject spriteButtonRetry;
    OrvexEngine::GameObject spriteButtonOK;
    OrvexEngine::BoxCollider screenCollider;
    int32_t mBeforeLvl;
    int32_t mAfterLvl;
    float mBeforeTuningSlideValue;
    float mAfterTuningSlideValue;
    bool m_clickEnable;
    bool mIsMissionSuccess;

    bool get_clickEnable() const { return m_clickEnable; }
    void set_clickEnable(bool value) { m_clickEnable = value; }

    void Start();
    // The mission page's arguments; coin and specialEvent are not shown, raceRewardCoin is.
    void SetResult(RaceMode mode, bool success, int32_t rank, int32_t lap, int32_t oldLv, int32_t newLv,
                   int32_t oldExp, int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp, int32_t newLimitExp,
                   int32_t coin, int32_t raceRewardCoin, int32_t specialEvent, int32_t conditionLap,
                   int32_t conditionRank);
    // The buttons, each while the gate is open: OK, buy parts (the parts shop next) and the garage
    // (the race again) lead back to the main scene.
    void OnOKButtonClicked();
    void OnBuyPartsButtonClicked();
    void OnGarageButtonClicked();
    // The tap on the screen runs the bar once.
    void OnScreenClicked();
    void StartExpSlideEffect();
    Orvex::ManagedCoroutine RunExpTimer();
    // Once the bar is full: input back, OK shown, and Retry after a failure.
    Orvex::ManagedCoroutine ShowResultButtons();
    void AddPopupDelegate();
    void RemovePopupDelegate();
    // The error pop-up's OK: nothing to do.
    void OnOkBtn(int32_t popupType);
    void ShowRaceErrorResult(int32_t result);

private:
    void ShowCondition(RaceMode mode, int32_t rank, int32_t lap, int32_t conditionLap, int32_t conditionRank);
    void SetUpBar(int32_t oldLv, int32_t newLv, int32_t oldExp, int32_t newExp, int32_t oldLimitExp,
                  int32_t curLimitExp, int32_t newLimitExp);
    // While the gate is open: it closes, the pop-up's handler goes, and the main scene follows.
    bool Leave();
};

} // namespace Game
