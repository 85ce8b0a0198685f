// Assets/race_ui/results/PracticeResultHandler.h
#pragma once
// The practice race's result page: this run's time against the previous practice record, OK and,
// when the record stood, Retry. Practice pays nothing: no count-up.
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct PracticeResultHandler : Orvex::ScriptBehaviourLayout {
    UILabel* m_lbGainCoinValue;
    UILabel* m_lbLastRaceTime;
    UILabel* m_lbCurrentRaceTime;
    UILabel* m_lbDiffRaceTime;
    UISprite* m_spRetryButton;
    OrvexEngine::GameObject m_goHeaderSuccess;
    OrvexEngine::GameObject m_goHeaderFail;
    bool clickEnable;
    int32_t m_coinValue;
    bool mIsSuccess;
    int32_t m_coinAniValue;
    OnBackKeyEvent* m_onBackKey;

    void Start();
    // Both times in milliseconds, the previous record 0 when there was none.
    void SetResult(float currentRaceTime, float lastRaceTime);
    void StartShakeAnimation();
    void EndSpriteResultAnimation() {}
    void SkipCoinAnimation();
    void OnOkButtonClicked();
    void OnRetryButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine OkButtonEffect();
    Orvex::ManagedCoroutine RetryButtonEffect();
    void OkButtonAction();
    void CloseResultUI();
};

} // namespace Game
