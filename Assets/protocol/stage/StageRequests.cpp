// Assets/protocol/stage/StageRequests.cpp
#include "Assets/protocol/stage/StageRequests.h"

#include "Assets/net/Common/RaceTime.h"
#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace brask::protocol {
namespace {

// car_gasoline goes first, and only for the player's own car.
RequestKeys CarKeys(const RaceEntry& entry) {
    // For a rented car the key is left out altogether, not sent as 0. An empty list lets the
    // caller append its keys the same way in both cases.
    if (entry.rentPlayerNo != 0)
        return {};
    return {{prop::car_gasoline, entry.carGasoline}};
}

// Sets what a race start carries outside its header. It takes and returns the request so it can
// wrap the PlayerRequest call. The rent number is set in both cases, 0 standing for the player's
// own car. R must have both setters.
template <typename R>
std::shared_ptr<R> WithItems(std::shared_ptr<R> request, const RaceEntry& entry) {
    request->SetGameItems(entry.gameItems);
    request->SetRentPlayerNo(entry.rentPlayerNo);
    return request;
}

// Both finish requests convert here, so equal seconds are reported as equal milliseconds for stage
// and mission races.
int32_t Milliseconds(const RaceResult& result) { return Game::Common::RaceTime::ToMilliseconds(result.seconds); }

} // namespace

// The key lists in these methods name only the operation's own keys. The closing compressing key
// is not among them, so a new key belongs in the list and still comes before it. GameRequest takes
// no balances, unlike PlayerRequest.
std::shared_ptr<gc_ls_game_track_pool_req> StageRequests::TrackPool() {
    return GameRequest<gc_ls_game_track_pool_req>({});
}

// The one game request here that has a key of its own, the stage whose races are wanted.
std::shared_ptr<gc_ls_game_stage_race_table_req> StageRequests::StageRaceTable(int32_t stageNo) {
    return GameRequest<gc_ls_game_stage_race_table_req>({{prop::stage_no, stageNo}});
}

// Has no stage number, unlike StageRaceTable, so a caller cannot narrow it to one stage.
std::shared_ptr<gc_ls_game_stage_reward_table_req> StageRequests::StageRewardTable() {
    return GameRequest<gc_ls_game_stage_reward_table_req>({});
}

// The list is empty but the balances are still needed, because this is a player request and has a
// money record.
std::shared_ptr<gc_ls_player_daily_mission_reward_req> StageRequests::DailyMissionReward(
    const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_daily_mission_reward_req>({}, balances);
}

// The list order is the order in the header, so stage_no has to stay ahead of stage_type.
std::shared_ptr<gc_ls_player_stage_new_open_req> StageRequests::StageNewOpen(int32_t stageNo, int32_t stageType,
                                                                              const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_stage_new_open_req>({{prop::stage_no, stageNo}, {prop::stage_type, stageType}},
                                                          balances);
}

// Builds the header in two steps, since its first key is optional. With the player's own car it
// holds car_gasoline and the six keys below; with a rented car it starts at stage_no.
std::shared_ptr<gc_ls_player_stage_race_start_req> StageRequests::StageRaceStart(int32_t stageNo, int32_t raceNo,
                                                                                  int32_t modeNo, bool autoPlay,
                                                                                  const RaceEntry& entry,
                                                                                  const PlayerBalances& balances) {
    RequestKeys keys = CarKeys(entry);
    // Appending at the end keeps car_gasoline first. Putting these keys in front would change the
    // order the server reads.
    keys.insert(keys.end(), {{prop::stage_no, stageNo},
                             {prop::race_no, raceNo},
                             {prop::mode_no, modeNo},
                             {prop::car_no, entry.carNo},
                             {prop::car_lv, entry.carLevel},
                             {prop::auto_play, autoPlay ? 1 : 0}});
    // Items and rent number are added once the request exists, as they are not header keys.
    return WithItems(PlayerRequest<gc_ls_player_stage_race_start_req>(keys, balances), entry);
}

// The stage comes as its own argument because RaceResult does not hold it, and it must be the
// stage the race was started on. All eleven keys are sent even when a value is 0. server_key
// returns the number from the start answer, so a result has to be paired with its own start. Of
// the two finish requests, only this one sends client_ver.
std::shared_ptr<gc_ls_player_stage_race_finish_req> StageRequests::StageRaceFinish(int32_t stageNo,
                                                                                    const RaceResult& result,
                                                                                    const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_stage_race_finish_req>({{prop::controller_type, result.viewMode},
                                                              {prop::stage_no, stageNo},
                                                              {prop::race_no, result.raceNo},
                                                              {prop::mode_no, result.modeNo},
                                                              {prop::car_no, result.carNo},
                                                              {prop::car_lv, result.carLevel},
                                                              {prop::race_lap, result.laps},
                                                              {prop::race_time, Milliseconds(result)},
                                                              {prop::race_position, result.position},
                                                              {prop::server_key, result.serverKey},
                                                              {prop::client_ver, kClientVersion}},
                                                             balances);
}

// Ranks are asked for one race of a stage, so both numbers are needed.
std::shared_ptr<gc_ls_player_stage_race_world_rank_req> StageRequests::StageRaceWorldRank(
    int32_t stageNo, int32_t raceNo, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_stage_race_world_rank_req>({{prop::stage_no, stageNo}, {prop::race_no, raceNo}},
                                                                 balances);
}

// Sends the same two keys as StageRaceWorldRank; the request type alone tells them apart. A raceNo
// of 0 is sent as it is and not left out.
std::shared_ptr<gc_ls_player_stage_race_rest_req> StageRequests::StageRaceReset(int32_t stageNo, int32_t raceNo,
                                                                                 const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_stage_race_rest_req>({{prop::stage_no, stageNo}, {prop::race_no, raceNo}},
                                                           balances);
}

// Names no mission, so the request cannot be limited to one; Mission does that.
std::shared_ptr<gc_ls_player_mission_table_req> StageRequests::MissionTable(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_mission_table_req>({}, balances);
}

std::shared_ptr<gc_ls_player_mission_req> StageRequests::Mission(int32_t missionNo, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_mission_req>({{prop::mission_no, missionNo}}, balances);
}

// Follows the same two steps as StageRaceStart. difficulty_no sits between mode_no and car_no, and
// there is no auto_play key.
std::shared_ptr<gc_ls_player_mission_race_start_req> StageRequests::MissionRaceStart(
    int32_t missionNo, int32_t raceNo, int32_t modeNo, int32_t difficultyNo, const RaceEntry& entry,
    const PlayerBalances& balances) {
    RequestKeys keys = CarKeys(entry);
    keys.insert(keys.end(), {{prop::mission_no, missionNo},
                             {prop::race_no, raceNo},
                             {prop::mode_no, modeNo},
                             {prop::difficulty_no, difficultyNo},
                             {prop::car_no, entry.carNo},
                             {prop::car_lv, entry.carLevel}});
    return WithItems(PlayerRequest<gc_ls_player_mission_race_start_req>(keys, balances), entry);
}

// Both missionNo and difficultyNo come from the caller, as RaceResult holds neither. The result's
// modeNo is not sent here, so setting it has no effect on this request, while StageRaceFinish does
// send it.
std::shared_ptr<gc_ls_player_mission_race_finish_req> StageRequests::MissionRaceFinish(
    int32_t missionNo, int32_t difficultyNo, const RaceResult& result, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_mission_race_finish_req>({{prop::controller_type, result.viewMode},
                                                                {prop::mission_no, missionNo},
                                                                {prop::race_no, result.raceNo},
                                                                {prop::difficulty_no, difficultyNo},
                                                                {prop::car_no, result.carNo},
                                                                {prop::car_lv, result.carLevel},
                                                                {prop::race_lap, result.laps},
                                                                {prop::race_time, Milliseconds(result)},
                                                                {prop::race_position, result.position},
                                                                {prop::server_key, result.serverKey}},
                                                               balances);
}

// Takes only the mission, with no race number, where the stage's rank request needs both.
std::shared_ptr<gc_ls_player_mission_race_world_rank_req> StageRequests::MissionRaceWorldRank(
    int32_t missionNo, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_mission_race_world_rank_req>({{prop::mission_no, missionNo}}, balances);
}

} // namespace brask::protocol
