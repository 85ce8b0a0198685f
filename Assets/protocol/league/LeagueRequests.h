// Assets/protocol/league/LeagueRequests.h
#pragma once
// The league family's request forms, for the league manager, the garage and the race HUD that send
// them: each header holds the operation's keys in the order the server reads them with
// compressing = 1 last, and every player request carries a money record of the balances the client
// holds. A form that returns null stands for the case that sends nothing: its caller reports
// success at once.
#include "Assets/protocol/stage/StageRequests.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brask::protocol {

class gc_ls_game_league_req;
class gc_ls_game_league_reward_table_req;
class gc_ls_game_league_season_rank_table_req;
class gc_ls_player_league_all_race_rank_req;
class gc_ls_player_league_history_rank_req;
class gc_ls_player_league_history_summary_req;
class gc_ls_player_league_race_finish_req;
class gc_ls_player_league_race_rank_summary_v2_req;
class gc_ls_player_league_race_start_req;
class gc_ls_player_league_world_rank_req;

// What the league manager holds when it sends: the league progress kept in the player data, its
// own league progress value (1 league, 2 amateur league; 0 and 3 neither) and the current league
// definition's league_no.
struct LeagueState {
    int32_t playerLeagueProgress = 0;
    int32_t leagueProgress = 0;
    int32_t leagueNo = 0;
};

class LeagueRequests {
public:
    // The league definitions; null while the player has no league or the value is 0 or 3.
    static std::shared_ptr<gc_ls_game_league_req> League(const LeagueState& state);
    static std::shared_ptr<gc_ls_game_league_reward_table_req> LeagueRewardTable();
    static std::shared_ptr<gc_ls_game_league_season_rank_table_req> SeasonRankTable();

    // The summary from the lobby status and the league data reload: league_type with the amateur
    // league, league_no with the league; null as League() is.
    static std::shared_ptr<gc_ls_player_league_race_rank_summary_v2_req> LobbySummary(const LeagueState& state,
                                                                                     const PlayerBalances& balances);
    // The summary from the league screens: league_req_type 1 first; null only while the player has
    // no league.
    static std::shared_ptr<gc_ls_player_league_race_rank_summary_v2_req> ScreenSummary(const LeagueState& state,
                                                                                      const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_league_world_rank_req> WorldRank(const LeagueState& state,
                                                                         const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_league_all_race_rank_req> AllRaceRank(const LeagueState& state,
                                                                              const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_league_history_summary_req> HistorySummary(const LeagueState& state,
                                                                                   const PlayerBalances& balances);
    // A past season (its league_no) and class, as the history screen chose them.
    static std::shared_ptr<gc_ls_player_league_history_rank_req> HistoryRank(int32_t leagueNo, int32_t classNo,
                                                                             const PlayerBalances& balances);

    // league_no only in the league proper; raceNo is the race chosen on the league screen. The
    // entry's car level and rent are not sent.
    static std::shared_ptr<gc_ls_player_league_race_start_req> RaceStart(const LeagueState& state, int32_t raceNo,
                                                                         const RaceEntry& entry,
                                                                         const PlayerBalances& balances);
    // The run packed by the ghost codec, and the start place counted from 1 in the ghost record.
    static std::shared_ptr<gc_ls_player_league_race_finish_req> RaceFinish(const LeagueState& state,
                                                                           int32_t trackUniqueNo,
                                                                           const RaceResult& result,
                                                                           std::vector<uint8_t> packedRun,
                                                                           int32_t startPlace,
                                                                           const PlayerBalances& balances);
};

} // namespace brask::protocol
