// Assets/protocol/cup/CupRequests.h
#pragma once
// The cup family's request forms, for the cup and expert-cup managers, the garage and the race HUD
// that send them: each header holds the operation's keys in the order the server reads them with
// compressing = 1 last, and every player request carries a money record of the balances the client
// holds. A form that returns null stands for the case that sends nothing: a class the stored table
// lacks, a race start in a class without a cup, a history entry the stored summary lacks.
#include "Assets/protocol/stage/StageRequests.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brask::protocol {

class game_cup_class_table_info;
class game_expert_cup_class_table_info;
class gc_ls_game_expert_cup_v2_req;
class gc_ls_player_cup_class_rank_req;
class gc_ls_player_cup_history_rank_req;
class gc_ls_player_cup_history_rank_summary_req;
class gc_ls_player_cup_join_req;
class gc_ls_player_cup_race_finish_v2_req;
class gc_ls_player_cup_race_start_req;
class gc_ls_player_expert_cup_class_rank_req;
class gc_ls_player_expert_cup_history_rank_req;
class gc_ls_player_expert_cup_history_rank_summary_req;
class gc_ls_player_expert_cup_join_req;
class gc_ls_player_expert_cup_race_finish_req;
class gc_ls_player_expert_cup_race_start_req;
class gc_ls_player_expert_cup_rank_summary_req;
class gc_ls_player_expert_cup_retry_req;
class player_cup_history_rank_summary_table_info;
class player_expert_cup_history_rank_summary_table_info;

// The class and cup a cup race was started for, as the race set-up keeps them.
struct CupRace {
    int32_t classNo = 0;
    int32_t cupNo = 0;
};

class CupRequests {
public:
    // Both cup modes' tables and the season: the second version of the table request.
    static std::shared_ptr<gc_ls_game_expert_cup_v2_req> Tables();
    // The rank summary of both cup modes.
    static std::shared_ptr<gc_ls_player_expert_cup_rank_summary_req>
    RankSummary(const PlayerBalances& balances);

    // The cup of a class is the last one of the stored class in its table's order.
    static std::shared_ptr<gc_ls_player_cup_class_rank_req>
    ClassRank(const game_cup_class_table_info& cups, int32_t classNo, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_cup_join_req> Join(const game_cup_class_table_info& cups,
                                                           int32_t classNo, const PlayerBalances& balances);
    // remainChance is what the client holds for the class; auto_play is 1 with automatic driving.
    static std::shared_ptr<gc_ls_player_cup_race_start_req> RaceStart(const game_cup_class_table_info& cups,
                                                                      int32_t classNo, const RaceEntry& entry,
                                                                      int32_t remainChance, bool autoPlay,
                                                                      const PlayerBalances& balances);
    // The second version of the finish; the run packed by the ghost codec, the start place counted
    // from 1 in the ghost record.
    static std::shared_ptr<gc_ls_player_cup_race_finish_v2_req>
    RaceFinish(const CupRace& race, const RaceResult& result, std::vector<uint8_t> packedRun,
               int32_t startPlace, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_cup_history_rank_summary_req>
    HistoryRankSummary(const PlayerBalances& balances);
    // The class and cup of the stored summary's entry under the history number picked.
    static std::shared_ptr<gc_ls_player_cup_history_rank_req>
    HistoryRank(const player_cup_history_rank_summary_table_info& summary, int32_t historyNo,
                const PlayerBalances& balances);

    static std::shared_ptr<gc_ls_player_expert_cup_class_rank_req>
    ExpertClassRank(const game_expert_cup_class_table_info& cups, int32_t classNo,
                    const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_expert_cup_join_req>
    ExpertJoin(const game_expert_cup_class_table_info& cups, int32_t classNo, const PlayerBalances& balances);
    // As the cup's start, without auto_play.
    static std::shared_ptr<gc_ls_player_expert_cup_race_start_req>
    ExpertRaceStart(const game_expert_cup_class_table_info& cups, int32_t classNo, const RaceEntry& entry,
                    int32_t remainChance, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_expert_cup_race_finish_req>
    ExpertRaceFinish(const CupRace& race, const RaceResult& result, std::vector<uint8_t> packedRun,
                     int32_t startPlace, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_expert_cup_history_rank_summary_req>
    ExpertHistoryRankSummary(const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_expert_cup_history_rank_req>
    ExpertHistoryRank(const player_expert_cup_history_rank_summary_table_info& summary, int32_t historyNo,
                      const PlayerBalances& balances);
    // Either mode's retry of a class with retry items, as the retry pop-up names them.
    static std::shared_ptr<gc_ls_player_expert_cup_retry_req> Retry(int32_t classNo, int32_t cupNo,
                                                                    int32_t retryItemNo,
                                                                    int32_t retryItemCount,
                                                                    const PlayerBalances& balances);
};

} // namespace brask::protocol
