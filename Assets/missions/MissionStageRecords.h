// Assets/missions/MissionStageRecords.h
#pragma once
// What the stage screen reads of the records it shows: the player's tutorial step, the stage's
// kind, the player's record of the stage or of the special mission, and the clearing of the
// stage's race progress once its clear is closed; and the object of a widget the screen holds.
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <memory>

namespace Orvex {
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace brask::protocol {
class player_mission_progress_info;
class player_stage_info;
} // namespace brask::protocol

namespace Game {

struct StageState;

namespace MissionStageRecords {

// The object of a widget or component the screen holds; none for none.
OrvexEngine::GameObject ObjectOf(Orvex::ScriptBehaviourLayout* component);
// DataManager's tutorial step; 0 without the store.
int32_t Tutorial();
bool IsSpecialMission();
// The selected special mission's progress record; null without one.
std::shared_ptr<brask::protocol::player_mission_progress_info> MissionProgress(const StageState& stage);
// The player's record of the stage shown; null without one.
std::shared_ptr<brask::protocol::player_stage_info> PlayerStage(const StageState& stage);
// Every race record of the stage's progress gone, the records' own properties kept: a new record
// takes the old one's place, since answers are never cleared in place.
void ClearStageProgress();

} // namespace MissionStageRecords
} // namespace Game
