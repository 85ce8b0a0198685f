// Assets/missions/MissionTables.cpp
#include "Assets/missions/MissionTables.h"

#include "Assets/data/StageManager.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// Answers questions about stages from StageManager's shared state, reading it anew on each call
// and keeping nothing in between. HasPlayerStage, CompleteCount and AchieveNo share this lookup,
// which gives null when the state, the table or the record is absent; PlayerStages and
// FinishedRaces walk a whole table instead. Stage numbers arrive as int32_t and are narrowed to
// the tables' int16_t keys, so they must fit that range.
std::shared_ptr<player_stage_info> PlayerStage(int32_t stageNo) {
    const StageState* stages = StageManager::GetState();
    std::shared_ptr<player_stage_info> record;
    if (stages != nullptr && stages->m_player_stage_table != nullptr)
        stages->m_player_stage_table->GetStageTable(static_cast<int16_t>(stageNo), record);
    return record;
}

} // namespace

// The record is used only if the lookup succeeds and the pointer is set, and -1 keeps an absent
// stage apart from one whose type reads 0.
int32_t MissionTables::StageType(int32_t stageNo) {
    const StageState* stages = StageManager::GetState();
    std::shared_ptr<game_stage_info> stage;
    if (stages == nullptr || stages->m_stage_table == nullptr ||
        !stages->m_stage_table->GetStageTable(static_cast<int16_t>(stageNo), stage) || stage == nullptr)
        return -1;
    return stage->GetPropTable(prop::stage_type);
}

bool MissionTables::HasPlayerStage(int32_t stageNo) {
    return PlayerStage(stageNo) != nullptr;
}

// 0 means either no record or a record with nothing completed; HasPlayerStage tells the two apart.
int32_t MissionTables::CompleteCount(int32_t stageNo) {
    const std::shared_ptr<player_stage_info> record = PlayerStage(stageNo);
    return record != nullptr ? record->GetPropTable(prop::complete_count) : 0;
}

int32_t MissionTables::AchieveNo(int32_t stageNo) {
    const std::shared_ptr<player_stage_info> record = PlayerStage(stageNo);
    return record != nullptr ? record->GetPropTable(prop::achieve_no) : 0;
}

// Returns a copy that later table changes do not touch. Null records are skipped, so a key in the
// map means a real record, even where its count is 0.
std::map<int16_t, int32_t> MissionTables::PlayerStages() {
    std::map<int16_t, int32_t> records;
    const StageState* stages = StageManager::GetState();
    if (stages == nullptr || stages->m_player_stage_table == nullptr)
        return records;
    for (const auto& [stageNo, record] : stages->m_player_stage_table->GetStageTable())
        if (record != nullptr)
            records[stageNo] = record->GetPropTable(prop::complete_count);
    return records;
}

int32_t MissionTables::CurrentStage() {
    const StageState* stages = StageManager::GetState();
    return stages != nullptr && stages->m_player_stage_current_table != nullptr
               ? stages->m_player_stage_current_table->GetPropTable(prop::current_stage)
               : 0;
}

// Adds up the property's values and does not count entries: races holding 1, 0 and 1 give 2.
int32_t MissionTables::FinishedRaces() {
    const StageState* stages = StageManager::GetState();
    int32_t finished = 0;
    if (stages == nullptr || stages->m_player_stage_current_table == nullptr)
        return finished;
    for (const auto& [raceNo, race] : stages->m_player_stage_current_table->GetStageCurrentTable())
        if (race != nullptr)
            finished += race->GetPropTable(prop::race_complete);
    return finished;
}

} // namespace Game
