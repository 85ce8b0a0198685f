// Assets/race_ui/results/CupResultHandler.h
#pragma once
// The cup result's first page, for normal and expert cups: this race's time against the previous
// best, the experience bar filled through every level gained, the coins counted up, the level-up
// pop-up, then Next to the cup rank change after a new best, else OK and Retry.
#include "Assets/kit/NativeHandle.h"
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
class player_cup_class_rank_table_info;
class player_expert_cup_class_rank_table_info;
} // namespace brask::protocol

namespace Game {

enum class CUP_RESULT_STATE : int32_t {
    ERROR = 0,
    SUCCESS_AT_FIRST = 1,
    FAIL_AT_FIRST = 2,
    SUCCESS_AT_LAST = 3,
};

// The answer's records the page keeps as its own copies.
struct CupResultRecords {
    std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> rankTable;
    std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> expertRankTable;
    std::shared_ptr<brask::protocol::game_limited_item_info> limitItemInfo;
    std::shared_ptr<brask::protocol::game_item_info> limitItemDetailInfo;
};

struct CupResultHandler : ScreenController<CupResultHandler> {
    UILabel* labelGainCoinValue;
    UILabel* labelRecordAfterValue;
    UILabel* labelRecordBeforeValue;
    UILabel* labelRecordDiffValue;
    UILabel* labelButtonOk;
    OrvexEngine::GameObject spriteButtonRetry;
    OrvexEngine::GameObject spriteButtonOK;
    UISprite* spriteButtonOkPressed;
    UISprite* spriteButtonRetryPressed;
    OrvexEngine::GameObject m_goHeaderSuccess;
    OrvexEngine::GameObject m_goHeaderFail;
    UILabel* labelExpDetail;
    UILabel* labelLVAfter;
    UILabel* labelLVBefore;
    UISlider* sliderExpAfter;
    UISlider* sliderExpBefore;
    UISprite* spriteLvUp;
    int32_t mStaticBeforeLvl;
    int32_t mBeforeLvl;
    int32_t mAfterLvl;
    float mBeforeTuningSlideValue;
    float mAfterTuningSlideValue;
    bool mIsSuccess;
    bool mIsLvUp;
    bool mIsMaxLv;
    OrvexEngine::GameObject m_goLevelUpPopup;
    UILabel* m_lbLvPopupLevelValue;
    UILabel* m_lbLvPopupRentalValue;
    UILabel* m_lbLvPopupCoinBonusValue;
    UILabel* m_lbLvPopupUnlockInfo;
    int32_t m_change_rank_condition;
    int32_t m_recent_race_time;
    int32_t m_last_race_time;
    int32_t m_state;
    int32_t m_coinValue;
    int32_t m_coinAniValue;
    NativeHandle<CupResultRecords> m_Records;
    // The limited offer's panel once opened.
    OrvexEngine::GameObject limitShopManager;

    bool get_clickEnable() const { return m_clickEnable; }
    void set_clickEnable(bool value) { m_clickEnable = value; }
    CUP_RESULT_STATE get_currentState() const { return static_cast<CUP_RESULT_STATE>(m_state); }
    void set_currentState(CUP_RESULT_STATE value) { m_state = static_cast<int32_t>(value); }
    CupResultRecords& Records() { return m_Records.Get(); }

    void OnDestroy();
    // Times in seconds, the previous best 0 for none; the thresholds are where the old level, the
    // new level and the level after it begin; rank is not used.
    void SetResult(int32_t rank, float raceTime, float lastRaceTime, int32_t oldLv, int32_t newLv, int32_t oldExp,
                   int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp, int32_t newLimitExp, int32_t coin,
                   const brask::protocol::player_cup_class_rank_table_info* rank_table, int32_t change_rank_condition,
                   const brask::protocol::game_limited_item_info* limitedItemInfo,
                   const brask::protocol::game_item_info* limitedItemDetailInfo);
    void SetExpertResult(int32_t rank, float raceTime, float lastRaceTime, int32_t oldLv, int32_t newLv,
                         int32_t oldExp, int32_t newExp, int32_t oldLimitExp, int32_t curLimitExp,
                         int32_t newLimitExp, int32_t coin,
                         const brask::protocol::player_expert_cup_class_rank_table_info* rank_table,
                         int32_t change_rank_condition,
                         const brask::protocol::game_limited_item_info* limitedItemInfo,
                         const brask::protocol::game_item_info* limitedItemDetailInfo);
    // The header animation's events and a tap during the count-up.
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

    void OnNextButtonClicked();
    void OnRetryButtonClicked();
    void OnLevelUpPopupOkBtnClicked();
    void OnBuyPartsButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine NextButtonEffect();
    Orvex::ManagedCoroutine RetryButtonEffect();
    Orvex::ManagedCoroutine LevelUpPopupOkBtnEffect();
    void NextButtonAction();
    void CloseResultUI();

private:
    void SetRecord(float raceTime, float lastRaceTime, int32_t oldLv, int32_t newLv, int32_t oldExp, int32_t newExp,
                   int32_t oldLimitExp, int32_t curLimitExp, int32_t newLimitExp, int32_t coin,
                   int32_t change_rank_condition);
};

} // namespace Game
