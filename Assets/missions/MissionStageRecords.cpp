// Assets/missions/MissionStageRecords.cpp
#include "Assets/missions/MissionStageRecords.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game::MissionStageRecords {

// Reads the shared DataStore and StageState for the stage screen, with a fallback wherever a
// singleton or table is null, and has one writer, ClearStageProgress. MissionProgress and
// PlayerStage work on a StageState their caller has already found, while the other stage functions
// fetch it themselves. ClearStageProgress chooses between the normal stage and the special mission
// by isSpecialMission, and relies on MissionProgress for the second.
OrvexEngine::GameObject ObjectOf(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : OrvexEngine::GameObject();
}

int32_t Tutorial() {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr ? store->tutorial : 0;
}

bool IsSpecialMission() {
    const StageState* stage = StageManager::GetState();
    return stage != nullptr && stage->isSpecialMission;
}

// The lookup's own result is ignored: the pointer starts null and stays so unless the table fills
// it, so callers test the pointer.
std::shared_ptr<brask::protocol::player_mission_progress_info> MissionProgress(const StageState& stage) {
    std::shared_ptr<brask::protocol::player_mission_progress_info> progress;
    if (stage.m_specialMissionProgressTable != nullptr)
        stage.m_specialMissionProgressTable->GetProgressTable(static_cast<int16_t>(stage.m_selectedSpecialMissionNo),
                                                              progress);
    return progress;
}

std::shared_ptr<brask::protocol::player_stage_info> PlayerStage(const StageState& stage) {
    std::shared_ptr<brask::protocol::player_stage_info> record;
    if (stage.m_player_stage_table != nullptr)
        stage.m_player_stage_table->GetStageTable(static_cast<int16_t>(stage.m_stageNo), record);
    return record;
}

void ClearStageProgress() {
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    if (!stage->isSpecialMission) {
        if (const auto& current = stage->m_player_stage_current_table) {
            auto fresh = brask::protocol::player_stage_current_table_info::New();
            // Only the property pairs are carried over. The race entries are simply not copied,
            // and that is what clears them.
            for (const auto& [key, value] : current->GetPropTable())
                fresh->SetPropTable(key, value);
            // current is a reference to this same pointer, so the assignment has to follow the
            // copying loop.
            stage->m_player_stage_current_table = fresh;
        }
        return;
    }
    const auto progress = MissionProgress(*stage);
    if (progress == nullptr || stage->m_specialMissionProgressTable == nullptr)
        return;
    auto fresh = brask::protocol::player_mission_progress_info::New();
    for (const auto& [key, value] : progress->GetPropTable())
        fresh->SetPropTable(key, value);
    // The whole table is copied first so that the other missions keep their entries; only the
    // selected mission's entry is replaced, and the copy is published last.
    auto table = std::make_shared<brask::protocol::player_mission_progress_table_info>(*stage->m_specialMissionProgressTable);
    table->SetProgressTable(static_cast<int16_t>(stage->m_selectedSpecialMissionNo), fresh);
    stage->m_specialMissionProgressTable = table;
}

} // namespace Game::MissionStageRecords
