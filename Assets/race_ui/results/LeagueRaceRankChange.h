// Assets/race_ui/results/LeagueRaceRankChange.h
#pragma once
// The league race rank change after a new best: the race's ranking of up to six players, the
// player's time turned from the old best to the new one, then either the time the player lacked to
// reach the row above with Retry, or the player's row sliding up past every row it overtook, a
// slot at a time with a sound per step. Next opens the league standings or leaves.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_league_race_rank_table_info;
class player_league_rank_table_info;
} // namespace brask::protocol

namespace Game {

// The standings the page hands on to the next one.
struct LeagueRaceRankRecords {
    std::shared_ptr<brask::protocol::player_league_rank_table_info> rankTable;
};

struct LeagueRaceRankChange : Orvex::ScriptBehaviourLayout {
    UILabel* labelNotEnough;
    UILabel* labelSubTitle;
    UISprite* spriteNextButtonPressed;
    OrvexEngine::GameObject spriteButtonRetry;
    UISprite* spriteButtonRetryPressed;
    RankChangeAnimationHandler* aniRankChangeEnd;
    NativeHandle<LeagueRaceRankRecords> m_rankTable;
    int32_t m_ChangeRankCondition;
    ArrayOf<int32_t>* m_raceTimeArray;
    ArrayOf<OrvexEngine::GameObject>* m_RowTable;
    int32_t m_playerCurRaceRank;
    int32_t m_playerLastRaceRank;
    int32_t m_playerLastRaceTime;
    int32_t m_playerCurRaceTime;
    int32_t m_rivalRowNum;
    int32_t m_notEnoughValue;
    ArrayOf<int32_t>* m_row_Y_Value;
    bool clickEnable;
    OnBackKeyEvent* m_onBackKey;

    void Construct();
    void Start();
    void OnDestroy();
    // The answer's race ranking and standings, its rank change code and both times in milliseconds.
    void ShowResult(const brask::protocol::player_league_race_rank_table_info* raceRankTable,
                    const brask::protocol::player_league_rank_table_info* rankTable, int32_t change_rank_condition,
                    int32_t recentRaceTime, int32_t lastRaceTime);
    void StartDisappearTimeAnimation();
    void StartAppearTimeAnimation();
    void OnTeenColorFinished();
    void TurnOnLabelNotEnough();
    void StartChangePosAnimation();
    Orvex::ManagedCoroutine PlaySound(float time);
    void OnTweenPosEnded();

    void OnNextButtonClicked();
    void OnRetryButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine NextButtonEffect();
    Orvex::ManagedCoroutine RetryButtonEffect();
    void NextButtonAction();
    void CloseResultUI();

private:
    // The table's rows in their slots; the slot the player's row was filled in, 0 without it.
    int32_t FillRows(const brask::protocol::player_league_race_rank_table_info& table, bool moved,
                     int32_t recentRaceTime, int32_t lastRaceTime);
    OrvexEngine::GameObject& RowAt(int32_t slot) { return m_RowTable->begin()[slot]; }
    OrvexEngine::GameObject PlayerRow() { return RowAt(m_playerLastRaceRank); }
};

} // namespace Game
