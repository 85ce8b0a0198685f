// Assets/race/control/BaseGameLogicMission.cpp
// The race controller's mission subject: what a mission or special-mission race asks of the
// player, shown large for 3 s at the set-up and then at the side for the race.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/RaceData.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_race_condition_table_info.h"
#include "Assets/protocol/stage/game_mission_info.h"
#include "Assets/protocol/stage/game_mission_table_info.h"
#include "Assets/race/control/HudWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"

namespace Game {
namespace {

using namespace brask::protocol;

constexpr float kSubjectSeconds = 3.0f;
constexpr int16_t kConditionRank = 1;

// The condition value of the race's record in a race-condition table; 0 without one.
int32_t ConditionRank(const std::shared_ptr<game_each_race_condition_table_info>& table, int32_t raceNo) {
    std::shared_ptr<game_race_condition_table_info> record;
    if (table == nullptr || !table->GetRaceConditionTable(static_cast<int16_t>(raceNo), record) || record == nullptr)
        return 0;
    return record->GetConditionTable(kConditionRank);
}

// The rank a Normal or Boss mission race asks for.
int32_t MissionRank(RaceMode mode) {
    const StageState* stage = StageManager::GetState();
    if (stage == nullptr || (mode != RaceMode::Normal && mode != RaceMode::Boss))
        return 0;
    if (GameManager::isPlayMission)
        return ConditionRank(stage->m_raceConTable, stage->m_raceNo);
    std::shared_ptr<game_mission_info> mission;
    if (stage->m_specialMissionTable == nullptr ||
        !stage->m_specialMissionTable->GetMissionTable(static_cast<int16_t>(stage->m_selectedSpecialMissionNo), mission) ||
        mission == nullptr)
        return 0;
    return ConditionRank(mission->GetRaceConditionTable(), stage->m_raceNo);
}

} // namespace

Orvex::ManagedCoroutine BaseGameLogic::ShowMissionSubject() {
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform hud = uiIngameGO ? uiIngameGO.transform() : OrvexEngine::Transform();
    SetLabelAt(hud, "Camera/Anchor/Panel/MissionSubject/Mode", Localization::Localize(GetMissionModeKey(raceMode)));
    const std::string subject = StageManager::GetMissionModeSubject(raceMode, MissionRank(Mode()), totalLaps);
    SetLabelAt(hud, "Camera/Anchor/Panel/MissionSubject/Subject", subject);
    SetLabelAt(hud, "Camera/Anchor/Panel/MissionSubjectLeft/Subject", subject);
    SetActiveAt(hud, "Camera/Anchor/Panel/MissionSubject", true);
    SetActiveAt(hud, "Camera/Anchor/Panel/BG", true);
    co_yield WaitForSeconds(kSubjectSeconds);
    SetActiveAt(hud, "Camera/Anchor/Panel/MissionSubject", false);
    SetActiveAt(hud, "Camera/Anchor/Panel/MissionSubjectLeft", true);
    SetActiveAt(hud, "Camera/Anchor/Panel/BG", false);
}

} // namespace Game
