// Assets/protocol/league/LeagueRequests.cpp
#include "Assets/protocol/league/LeagueRequests.h"

#include "Assets/net/Common/RaceTime.h"
#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/league/LeagueClasses.h"

#include <utility>

namespace brask::protocol {
namespace {

// Values of LeagueState::leagueProgress, not of playerLeagueProgress. They are compared here and
// never sent: the summaries put 1 in league_type, not kAmateurLeague's 2.
constexpr int32_t kLeague = 1;
constexpr int32_t kAmateurLeague = 2;

// The league loads send nothing while the player has no league or is between leagues.
bool LoadsNothing(const LeagueState& state) {
    // Either progress value can stop the load: {0, 1, 7} and {1, 3, 7} send nothing, while {1, 1,
    // 7} and {1, 2, 7} do.
    return state.playerLeagueProgress == 0 || state.leagueProgress == 0 || state.leagueProgress == 3;
}

// league_no travels only while the league proper is in play.
void AddLeagueNo(RequestKeys& keys, const LeagueState& state) {
    // The key goes at the end of what the caller has gathered so far, so the place of this call in
    // a form fixes the key's place in the header. {1, 1, 7} appends league_no 7; {1, 2, 7} leaves
    // the keys as they are.
    if (state.leagueProgress == kLeague)
        keys.emplace_back(prop::league_no, state.leagueNo);
}

} // namespace

std::shared_ptr<gc_ls_game_league_req> LeagueRequests::League(const LeagueState& state) {
    // The state decides only whether to send; none of its values goes into the request.
    return LoadsNothing(state) ? nullptr : GameRequest<gc_ls_game_league_req>({});
}

std::shared_ptr<gc_ls_game_league_reward_table_req> LeagueRequests::LeagueRewardTable() {
    // It takes no state, so the reward table can be asked for whatever the league progress is.
    return GameRequest<gc_ls_game_league_reward_table_req>({});
}

std::shared_ptr<gc_ls_game_league_season_rank_table_req> LeagueRequests::SeasonRankTable() {
    return GameRequest<gc_ls_game_league_season_rank_table_req>({});
}

std::shared_ptr<gc_ls_player_league_race_rank_summary_v2_req> LeagueRequests::LobbySummary(
    const LeagueState& state, const PlayerBalances& balances) {
    // This guard comes first, so below it leagueProgress is neither 0 nor 3.
    if (LoadsNothing(state))
        return nullptr;
    RequestKeys keys;
    // This key and league_no exclude each other: progress 2 sends league_type 1, progress 1 sends
    // league_no.
    if (state.leagueProgress == kAmateurLeague)
        keys.emplace_back(prop::league_type, 1);
    AddLeagueNo(keys, state);
    return PlayerRequest<gc_ls_player_league_race_rank_summary_v2_req>(keys, balances);
}

std::shared_ptr<gc_ls_player_league_race_rank_summary_v2_req> LeagueRequests::ScreenSummary(
    const LeagueState& state, const PlayerBalances& balances) {
    // Looser than the lobby's guard: {1, 0, 7} and {1, 3, 7} send nothing from the lobby, but from
    // here they ask with league_req_type 1 and league_type 1.
    if (state.playerLeagueProgress == 0)
        return nullptr;
    RequestKeys keys = {{prop::league_req_type, 1}};
    // The test is for anything but the league proper, where the lobby form tests for the amateur
    // league, because progress 0 and 3 also reach this line.
    if (state.leagueProgress != kLeague)
        keys.emplace_back(prop::league_type, 1);
    AddLeagueNo(keys, state);
    return PlayerRequest<gc_ls_player_league_race_rank_summary_v2_req>(keys, balances);
}

std::shared_ptr<gc_ls_player_league_world_rank_req> LeagueRequests::WorldRank(const LeagueState& state,
                                                                              const PlayerBalances& balances) {
    // league_no goes out whatever leagueProgress is, unlike in the forms that use AddLeagueNo; the
    // same holds for AllRaceRank and HistorySummary.
    return PlayerRequest<gc_ls_player_league_world_rank_req>({{prop::league_no, state.leagueNo}}, balances);
}

std::shared_ptr<gc_ls_player_league_all_race_rank_req> LeagueRequests::AllRaceRank(const LeagueState& state,
                                                                                   const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_league_all_race_rank_req>({{prop::league_no, state.leagueNo}}, balances);
}

std::shared_ptr<gc_ls_player_league_history_summary_req> LeagueRequests::HistorySummary(
    const LeagueState& state, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_league_history_summary_req>({{prop::league_no, state.leagueNo}}, balances);
}

std::shared_ptr<gc_ls_player_league_history_rank_req> LeagueRequests::HistoryRank(int32_t leagueNo, int32_t classNo,
                                                                                  const PlayerBalances& balances) {
    // Both numbers come from the caller, as the state knows the current league's number and not a
    // past season's.
    return PlayerRequest<gc_ls_player_league_history_rank_req>({{prop::league_no, leagueNo}, {prop::class_no, classNo}},
                                                               balances);
}

std::shared_ptr<gc_ls_player_league_race_start_req> LeagueRequests::RaceStart(const LeagueState& state,
                                                                              int32_t raceNo, const RaceEntry& entry,
                                                                              const PlayerBalances& balances) {
    RequestKeys keys;
    // Called on the empty list so that league_no, when sent, leads: league_no, race_no, car_no,
    // car_gasoline. In the amateur league race_no leads.
    AddLeagueNo(keys, state);
    keys.insert(keys.end(),
                {{prop::race_no, raceNo}, {prop::car_no, entry.carNo}, {prop::car_gasoline, entry.carGasoline}});
    auto request = PlayerRequest<gc_ls_player_league_race_start_req>(keys, balances);
    // The items are a list of their own on the request, beside the header's properties.
    request->SetGameItems(entry.gameItems);
    return request;
}

std::shared_ptr<gc_ls_player_league_race_finish_req> LeagueRequests::RaceFinish(const LeagueState& state,
                                                                                int32_t trackUniqueNo,
                                                                                const RaceResult& result,
                                                                                std::vector<uint8_t> packedRun,
                                                                                int32_t startPlace,
                                                                                const PlayerBalances& balances) {
    // controller_type must stand ahead of league_no, so it is in the list before AddLeagueNo runs;
    // the race's own keys follow after it.
    RequestKeys keys = {{prop::controller_type, result.viewMode}};
    AddLeagueNo(keys, state);
    // The time is held in seconds and sent as whole milliseconds. server_key ties the finish to
    // its start: it is the key the race-start answer issued.
    keys.insert(keys.end(), {{prop::race_no, result.raceNo},
                             {prop::track_uniq_no, trackUniqueNo},
                             {prop::car_no, result.carNo},
                             {prop::car_lv, result.carLevel},
                             {prop::race_lap, result.laps},
                             {prop::race_time, Game::Common::RaceTime::ToMilliseconds(result.seconds)},
                             {prop::race_position, result.position},
                             {prop::server_key, result.serverKey}});
    auto request = PlayerRequest<gc_ls_player_league_race_finish_req>(keys, balances);
    // The packed run is moved into the request, so packedRun must not be read after this line.
    request->GetGhostTableInfo()->SetGhostInfo(std::move(packedRun));
    // race_position occurs twice in this request with different meanings: the header has the place
    // at the finish, the ghost record the place at the start.
    request->GetGhostTableInfo()->SetPropTable(prop::race_position, startPlace);
    return request;
}

} // namespace brask::protocol
