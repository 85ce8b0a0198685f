// Assets/race/control/BaseGameLogicMission.cpp
// The race controller's mission subject: what a mission or special-mission race asks of the
// player, shown large for 3 s at the set-up and then at the side for the race.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_race_condition_table_info.h"
#include "Assets/protocol/stage/game_mission_info.h"
#include "Assets/protocol/stage/game_mission_table_info.h"
#include "Assets/startup/GameManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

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

OrvexEngine::Transform PanelPart(const OrvexEngine::GameObject& hud, const char* path) {
    return hud ? hud.transform().Find(path) : OrvexEngine::Transform();
}

void SetText(const OrvexEngine::GameObject& hud, const char* path, const std::string& text) {
    if (const OrvexEngine::Transform found = PanelPart(hud, path)) {
        if (UILabel* label = found.gameObject().GetComponent<UILabel>())
            label->text = Orvex::ManagedStringFromUTF8(text.c_str());
    }
}

void SetActive(const OrvexEngine::GameObject& hud, const char* path, bool active) {
    if (const OrvexEngine::Transform found = PanelPart(hud, path))
        found.gameObject().SetActive(active);
}

} // namespace

Orvex::ManagedCoroutine BaseGameLogic::ShowMissionSubject() {
    const OrvexEngine::ScriptBehaviour self(this);
    SetText(uiIngameGO, "Camera/Anchor/Panel/MissionSubject/Mode", Localization::Localize(GetMissionModeKey(raceMode)));
    const std::string subject = StageManager::GetMissionModeSubject(raceMode, MissionRank(Mode()), totalLaps);
    SetText(uiIngameGO, "Camera/Anchor/Panel/MissionSubject/Subject", subject);
    SetText(uiIngameGO, "Camera/Anchor/Panel/MissionSubjectLeft/Subject", subject);
    SetActive(uiIngameGO, "Camera/Anchor/Panel/MissionSubject", true);
    SetActive(uiIngameGO, "Camera/Anchor/Panel/BG", true);
    co_yield WaitForSeconds(kSubjectSeconds);
    SetActive(uiIngameGO, "Camera/Anchor/Panel/MissionSubject", false);
    SetActive(uiIngameGO, "Camera/Anchor/Panel/MissionSubjectLeft", true);
    SetActive(uiIngameGO, "Camera/Anchor/Panel/BG", false);
}

} // namespace Game
