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

namespace brask::protocol {
class game_stage_table_info;
class player_stage_current_table_info;
class player_stage_table_info;
} // namespace brask::protocol

namespace Game {

enum class MissionEnlargeState : int32_t { None = 0, Area1 = 1, Area2 = 2, Area3 = 3, Area4 = 4 };

struct StageState {
    std::shared_ptr<brask::protocol::game_stage_table_info> m_stage_table;
    std::shared_ptr<brask::protocol::player_stage_table_info> m_player_stage_table;
    std::shared_ptr<brask::protocol::player_stage_current_table_info> m_player_stage_current_table;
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
    // Replaces the current stage's progress; the race to reset is the highest complete one, 0 when
    // none is or the last is. A race number missing from the table counts as not complete.
    void UpdatePlayerStageCurrentTable(const brask::protocol::player_stage_current_table_info& currentTable);
    // Stages named replace theirs; the others keep their entries.
    void UpdatePlayerStageTable(const brask::protocol::player_stage_table_info& stageTable);
    std::string get_stageNoString() const;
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
