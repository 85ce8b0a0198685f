// Assets/race_ui/results/LeagueResultHandler.h
#pragma once
// The league result's first page: this race's time against the previous record, the coins and
// coupons gained counted up, then OK (to the league race rank change after a new record, else back
// to the main scene), Retry and Buy parts.
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_item_info;
class game_limited_item_info;
class player_league_race_rank_table_info;
class player_league_rank_table_info;
} // namespace brask::protocol

namespace Game {

enum class LEAGUE_RESULT_STATE : int32_t {
    ERROR = 0,
    SUCCESS_AT_FIRST = 1,
    FAIL_AT_FIRST = 2,
    SUCCESS_AT_LAST = 3,
    NEED_PARTS_ANIMATION = 4,
};

// The answer's records the page keeps as its own copies.
struct LeagueResultRecords {
    std::shared_ptr<brask::protocol::player_league_race_rank_table_info> raceRankTable;
    std::shared_ptr<brask::protocol::player_league_rank_table_info> rankTable;
    std::shared_ptr<brask::protocol::game_limited_item_info> limitItemInfo;
    std::shared_ptr<brask::protocol::game_item_info> limitItemDetailInfo;
};

struct LeagueResultHandler : ScreenController<LeagueResultHandler> {
    UILabel* labelGainCoinValue;
    UILabel* labelGainCouponValue;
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
    int32_t m_change_rank_condition;
    int32_t m_recent_race_time;
    int32_t m_last_race_time;
    int32_t m_state;
    int32_t m_coinValue;
    int32_t m_couponValue;
    bool mIsSuccess;
    int32_t m_coinAniValue;
    NativeHandle<LeagueResultRecords> m_Records;
    // The limited offer's panel once opened.
    OrvexEngine::GameObject limitShopManager;

    bool get_clickEnable() const { return m_clickEnable; }
    void set_clickEnable(bool value) { m_clickEnable = value; }
    LEAGUE_RESULT_STATE get_currentState() const { return static_cast<LEAGUE_RESULT_STATE>(m_state); }
    void set_currentState(LEAGUE_RESULT_STATE value) { m_state = static_cast<int32_t>(value); }
    LeagueResultRecords& Records() { return m_Records.Get(); }

    void Start();
    void OnDestroy();
    // Times in seconds, the previous record 0 when there was none; rank is not used.
    void SetResult(int32_t rank, float raceTime, float lastRaceTime, int32_t coin, int32_t coupon,
                   const brask::protocol::player_league_race_rank_table_info* race_rank_table,
                   const brask::protocol::player_league_rank_table_info* rank_table,
                   int32_t change_rank_condition,
                   const brask::protocol::game_limited_item_info* limitedItemInfo,
                   const brask::protocol::game_item_info* limitedItemDetailInfo);
    // The header animation's events and a tap during the count-up.
    void StartShakeAnimation();
    void EndSpriteResultAnimation();
    void SkipCoinAnimation();
    Orvex::ManagedCoroutine StartCoinAnimation();

    void OnOKButtonClicked();
    void OnRetryButtonClicked();
    void OnBuyPartsButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine OkButtonEffect();
    Orvex::ManagedCoroutine RetryButtonEffect();
    void OkButtonAction();
    void CloseResultUI();
    void ShowOpenLimitedShopPopup();
    void ShowLimiteItemResult();

private:
    void ShowButtons(bool retry);
};

} // namespace Game
