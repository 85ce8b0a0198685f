// Assets/missions/MissionTables.h
#pragma once
// What the mission map reads of the stage tables the server sent: a stage's type (-1 when the stage
// table lacks it), the player's records, the current stage and its finished races. A missing table,
// record or property reads as absent or 0.
#include <cstdint>
#include <map>

namespace Game {

class MissionTables {
public:
    static constexpr int32_t kNormalStage = 1;
    static constexpr int32_t kTutorialStage = 2;

    static int32_t StageType(int32_t stageNo);
    static bool HasPlayerStage(int32_t stageNo);
    static int32_t CompleteCount(int32_t stageNo);
    // achieve_no (504) of the player's record: the stage's rank mark, 0 for none.
    static int32_t AchieveNo(int32_t stageNo);
    // The player's records by stage number, as complete_count.
    static std::map<int16_t, int32_t> PlayerStages();
    // current_stage (605) of the current-stage table.
    static int32_t CurrentStage();
    // The sum of race_complete (606) over the current stage's races.
    static int32_t FinishedRaces();
};

} // namespace Game
