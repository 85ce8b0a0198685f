// Assets/protocol/stage/StageRequests.h
#pragma once
// The stage, mission and track families' request forms, for the managers that send them: each
// header holds the operation's keys in the order the server reads them with compressing = 1 last,
// and every player request carries a money record of the balances the client holds.
#include "Assets/protocol/garage/GarageRequests.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brask::protocol {

class gc_ls_game_stage_race_table_req;
class gc_ls_game_stage_reward_table_req;
class gc_ls_game_track_pool_req;
class gc_ls_player_daily_mission_reward_req;
class gc_ls_player_mission_race_finish_req;
class gc_ls_player_mission_race_start_req;
class gc_ls_player_mission_race_world_rank_req;
class gc_ls_player_mission_req;
class gc_ls_player_mission_table_req;
class gc_ls_player_stage_new_open_req;
class gc_ls_player_stage_race_finish_req;
class gc_ls_player_stage_race_rest_req;
class gc_ls_player_stage_race_start_req;
class gc_ls_player_stage_race_world_rank_req;

// The car a race is started with and the items taken into it.
struct RaceEntry {
    int32_t carNo = 0;
    int32_t carLevel = 0;
    // The owned car's car_gasoline; not sent with a rented car.
    int32_t carGasoline = 0;
    // The owner's player number with a clan member's car; 0 with the player's own.
    int64_t rentPlayerNo = 0;
    std::vector<int16_t> gameItems;
};

// A finished race as its finish request reports it.
struct RaceResult {
    // The game settings' view mode: 0 top view, 1 behind view.
    int32_t viewMode = 0;
    int32_t raceNo = 0;
    int32_t modeNo = 0;
    int32_t carNo = 0;
    int32_t carLevel = 0;
    int32_t laps = 0;
    // The first entry of the race's time list.
    float seconds = 0.0f;
    int32_t position = 0;
    // What the race start answer gave under server_key.
    int32_t serverKey = 0;
};

class StageRequests {
public:
    static constexpr int32_t kClientVersion = 80;

    static std::shared_ptr<gc_ls_game_track_pool_req> TrackPool();
    static std::shared_ptr<gc_ls_game_stage_race_table_req> StageRaceTable(int32_t stageNo);
    static std::shared_ptr<gc_ls_game_stage_reward_table_req> StageRewardTable();
    static std::shared_ptr<gc_ls_player_daily_mission_reward_req> DailyMissionReward(const PlayerBalances& balances);

    static std::shared_ptr<gc_ls_player_stage_new_open_req> StageNewOpen(int32_t stageNo, int32_t stageType,
                                                                         const PlayerBalances& balances);
    // stageNo is current_stage of the stored current-stage table.
    static std::shared_ptr<gc_ls_player_stage_race_start_req> StageRaceStart(int32_t stageNo, int32_t raceNo,
                                                                             int32_t modeNo, bool autoPlay,
                                                                             const RaceEntry& entry,
                                                                             const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_stage_race_finish_req> StageRaceFinish(int32_t stageNo, const RaceResult& result,
                                                                               const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_stage_race_world_rank_req> StageRaceWorldRank(int32_t stageNo, int32_t raceNo,
                                                                                      const PlayerBalances& balances);
    // raceNo is the last completed race the stage store noted, 0 when none or all are.
    static std::shared_ptr<gc_ls_player_stage_race_rest_req> StageRaceReset(int32_t stageNo, int32_t raceNo,
                                                                            const PlayerBalances& balances);

    static std::shared_ptr<gc_ls_player_mission_table_req> MissionTable(const PlayerBalances& balances);
    // No screen sends it; the mission is named as the world-rank request names it.
    static std::shared_ptr<gc_ls_player_mission_req> Mission(int32_t missionNo, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_mission_race_start_req> MissionRaceStart(int32_t missionNo, int32_t raceNo,
                                                                                 int32_t modeNo, int32_t difficultyNo,
                                                                                 const RaceEntry& entry,
                                                                                 const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_mission_race_finish_req> MissionRaceFinish(int32_t missionNo,
                                                                                   int32_t difficultyNo,
                                                                                   const RaceResult& result,
                                                                                   const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_mission_race_world_rank_req> MissionRaceWorldRank(
        int32_t missionNo, const PlayerBalances& balances);
};

} // namespace brask::protocol
