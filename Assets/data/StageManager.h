// Assets/data/StageManager.h
#pragma once
// What the mission and stage screens know of stages: the stage table out of the constant table,
// the player's progress per stage and per race of the current stage, the race that can be reset,
// and the texts of the stage screens. A plain manager, made on first access; its records live in
// its native state.
#include "Assets/data/RequestClosure.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class game_each_race_condition_table_info;
class game_each_race_position_table_info;
class game_mission_info;
class game_mission_table_info;
class game_stage_race_table_info;
class game_stage_reward_table_info;
class game_stage_table_info;
class player_car_table_info;
class player_card_table_info;
class player_mission_progress_table_info;
class player_stage_current_table_info;
class player_stage_table_info;
class player_world_rank_table_info;
} // namespace brask::protocol

namespace Game {

enum class MissionEnlargeState : int32_t { None = 0, Area1 = 1, Area2 = 2, Area3 = 3, Area4 = 4 };

struct StageState {
    std::shared_ptr<brask::protocol::player_car_table_info> m_stageRewardCarTableInfo;
    std::shared_ptr<brask::protocol::player_card_table_info> m_stageRewardCardTableInfo;
    std::shared_ptr<brask::protocol::game_stage_race_table_info> m_raceTable;
    std::shared_ptr<brask::protocol::game_each_race_position_table_info> m_racePosTable;
    std::shared_ptr<brask::protocol::game_each_race_condition_table_info> m_raceConTable;
    std::shared_ptr<brask::protocol::game_stage_table_info> m_stage_table;
    std::shared_ptr<brask::protocol::game_stage_reward_table_info> m_stage_reward_table;
    std::shared_ptr<brask::protocol::player_stage_table_info> m_player_stage_table;
    std::shared_ptr<brask::protocol::player_stage_current_table_info> m_player_stage_current_table;
    std::shared_ptr<brask::protocol::player_world_rank_table_info> m_playerStageRaceWorldRankInfo;
    std::shared_ptr<brask::protocol::player_world_rank_table_info> m_playerStageRaceSurroundWorldRankInfo;
    std::shared_ptr<brask::protocol::game_mission_table_info> m_specialMissionTable;
    std::shared_ptr<brask::protocol::player_mission_progress_table_info> m_specialMissionProgressTable;
    int32_t clanMissionNo = 0;
    int32_t clanMissionKey = 0;
    bool isSpecialMission = false;
    bool needSPMClearAnimation = false;
    bool needSPMTrophyAnimation = false;
    int32_t m_selectedSpecialMissionNo = 0;
    int32_t m_spMissionBonusItemCount = 0;
    int32_t m_spMissionBonusItemType = 0;
    bool isTrackDownloadableCheck = false;
    std::vector<int16_t> trackList;
    MissionEnlargeState mMissionEnlargeStage = MissionEnlargeState::None;
    MissionEnlargeState mNewAreaOpen = MissionEnlargeState::None;
    int32_t curStageRank = 0;
    int32_t oldStageRank = 0;
    int32_t m_stageNo = 0;
    int32_t m_raceNo = 0;
    int32_t m_curLastRankedRaceNo = 0;
    int32_t m_stageClearRewardCouponDiff = 0;
    int32_t m_NewStageNo = 0;

    // Sends nothing: the stage table of the cached constant table, then 1 before it returns.
    void RequestStage(ResultCallback OnComplete);
    // The requests below keep copies of their answer's records, never the answer's own objects; a
    // result other than 1 leaves the state as it was.
    void RequestStageReward(ResultCallback OnComplete);
    void RequestPlayerStageOpen(int32_t stage_no, int32_t stage_type, ResultCallback OnComplete);
    void RequestStageInfo(int32_t stage_no, ResultCallback OnComplete);
    void RequestStageRaceWorldRanking(int32_t stage_no, int32_t race_no, ResultCallback OnComplete);
    void RequestSPMissionRaceWorldRanking(int32_t stage_no, ResultCallback OnComplete);
    void RequestSpecialMissionTableInfo(ResultCallback OnComplete);
    // Makes the clan mission offered under clanMissionKey: clanMissionNo becomes the answer's
    // clan_mission_no (619) and the key is spent.
    void RequestMakeClanMission(ResultCallback OnComplete);
    // Resets m_curLastRankedRaceNo of m_stageNo.
    void RequestRaceReset(ResultCallback OnComplete);
    // Replaces the current stage's progress; the race to reset is the highest complete one, 0 when
    // none is or the last is. A race number missing from the table counts as not complete.
    void UpdatePlayerStageCurrentTable(const brask::protocol::player_stage_current_table_info& currentTable);
    // Stages named replace theirs; the others keep their entries.
    void UpdatePlayerStageTable(const brask::protocol::player_stage_table_info& stageTable);
    std::string get_stageNoString() const;
    // difficulty_no (201) of the selected special mission; 0 when the table does not hold it.
    int32_t get_selectedSpecialMissionDifficultyNo() const;
    // The selected special mission, its start grids and race conditions; null when not held.
    std::shared_ptr<brask::protocol::game_mission_info> get_selectedSpecialMissionInfo() const;
    std::shared_ptr<brask::protocol::game_each_race_position_table_info> get_specialMissionRacePosTable() const;
    std::shared_ptr<brask::protocol::game_each_race_condition_table_info> get_specialMissionRaceConTable() const;
};

struct StageManager : Singleton<StageManager> {
    NativeHandle<StageState> m_State;

    static StageManager* get_instance() { return GetInstance(); }
    // The live manager's state, or null when none can be made.
    static StageState* GetState();
    StageState& State() { return m_State.Get(); }
    void Finalize() { m_State.Release(); }

    static std::string GetMissionModeSubject(int32_t raceModeNo, int32_t rank, int32_t lap);
    static std::string GetDifficultString(int32_t diff);
};

} // namespace Game
