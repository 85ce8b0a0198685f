// Assets/league_cup/CupDetailScrollItemManager.h
#pragma once
// One row of a cup rank list: a ranked player's car (grade, level, picture), rank or prize, rank
// movement since this device last showed the player in the same cup, flag, name, race time and, for
// the basic cup, the class points of the rank. Its three fills run over a few frames (two texture
// loads) and report ready once.
#include "Assets/league_cup/CupClassScrollItemManager.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_cup_class_rank_info;
class player_cup_class_rank_table_info;
class player_cup_history_rank_table_info;
class player_expert_cup_class_rank_info;
class player_expert_cup_class_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct CupDetailScrollItemManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_goCarInfo;
    UISprite* m_spGrade;
    UILabel* m_lbCarLv;
    UITexture* m_txCarIcon;
    OrvexEngine::GameObject m_goRankInfo;
    UISprite* m_spDiffArrow;
    UISprite* m_spPrizeExp;
    UISprite* m_spPrizeCoupon;
    UISprite* m_spPrizeCoin;
    UISprite* m_spPrizeTrophy;
    UISprite* m_spPrizeCnt;
    UILabel* m_lbRank;
    UILabel* m_lbDiff;
    UILabel* m_lbPrizeCnt;
    UITexture* m_txFlag;
    UISprite* m_spBg;
    UISprite* m_spBgOn;
    UILabel* m_lbPlayerName;
    UILabel* m_lbRaceTime;
    UILabel* m_lbPoint;
    OrvexEngine::GameObject m_goPointGroup;
    CupItemReady* onItemReady;
    // The player the row shows, for the user-detail tap the row hands it to.
    int64_t m_playerNo;

    void Start() {}
    void Update() {}

    Orvex::ManagedCoroutine SetRankInfo(int32_t rank, std::shared_ptr<brask::protocol::player_cup_class_rank_info> rankInfo,
                                        std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> rankTable);
    Orvex::ManagedCoroutine SetExpertRankInfo(
        int32_t rank, std::shared_ptr<brask::protocol::player_expert_cup_class_rank_info> rankInfo,
        std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> rankTable);
    Orvex::ManagedCoroutine SetHistoryRankInfo(
        int32_t rank, std::shared_ptr<brask::protocol::player_cup_class_rank_info> rankInfo,
        std::shared_ptr<brask::protocol::player_cup_history_rank_table_info> rankTable);

    void add_onItemReady(CupItemReady* value) { AddHandler(onItemReady, value); }
    void remove_onItemReady(CupItemReady* value) { RemoveHandler(onItemReady, value); }
};

} // namespace Game
