// Assets/race_ui/results/CupRankChange.h
#pragma once
// The cup rank change after a new best: the player's row and the neighbour that matters from the
// class ranking, the player's time turned from the old best to the new one with a colour flash and,
// when the rank changed, the two rows trading places and the rank movements shown; OK leaves.
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace brask::protocol {
class player_cup_class_rank_table_info;
class player_expert_cup_class_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct CupRankChange : Orvex::ScriptBehaviourLayout {
    UILabel* labelClass;
    UILabel* labelNotEnough;
    OrvexEngine::GameObject goRankAbove;
    OrvexEngine::GameObject goRankUnder;
    RankChangeAnimationHandler* aniRankChangeEnd;
    OrvexEngine::GameObject spriteButtonOk;
    OrvexEngine::GameObject spriteButtonRetry;
    UISprite* spriteButtonOkPressed;
    UISprite* spriteButtonRetryPressed;
    int32_t m_changeCondition;
    OrvexEngine::GameObject m_goTimeAnimationTarget;
    int32_t m_recentRaceTime;
    int32_t m_lastRaceTime;
    bool enableClick;
    OnBackKeyEvent* m_onBackKey;

    void Start();
    // The class ranking after the race (or at its start, for a code below 2), the answer's rank
    // change code and both times in milliseconds.
    void ShowResult(const brask::protocol::player_cup_class_rank_table_info* rankTable, int32_t change_rank_condition,
                    int32_t recentRaceTime, int32_t lastRaceTime);
    void ShowExpertResult(const brask::protocol::player_expert_cup_class_rank_table_info* rankTable,
                          int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime);
    void StartDisappearTimeAnimation();
    void StartAppearTimeAnimation();
    void OnTeenColorFinished();
    void OnTweenPosFinished();

    void OnNextButtonClicked();
    void OnRetryButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine NextButtonEffect();
    Orvex::ManagedCoroutine RetryButtonEffect();
    void NextButtonAction();
    void CloseResultUI();

private:
    template <typename Table>
    void ShowTable(const Table* rankTable, int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime);
    template <typename Table>
    void RaceRankNotChanged(const Table& rankTable, int32_t recentRaceTime);
    template <typename Table>
    void RaceRankChanged(const Table& rankTable, int32_t lastRaceTime);
    void EnableRowTweens(bool enabled);
};

} // namespace Game
