// Tools/GameServer/StageProgress.h
#pragma once
#include <cstdint>
#include <map>

namespace Orvex {

// The player's progress on the mission road, which the stage answers hold and a state file keeps:
// the current stage, its races finished with each one's best rank (1 the best, 0 for none), and
// the player's record of every stage entered.
struct StageProgress {
    // complete_count (358), the stage's clears, and achieve_no (504), its best rank.
    struct Record {
        int32_t completeCount = 0;
        int32_t achieveNo = 0;
        bool operator==(const Record&) const = default;
    };
    int32_t currentStage = 1;
    std::map<int16_t, int32_t> finishedRaces;
    std::map<int16_t, Record> stages;
    bool operator==(const StageProgress&) const = default;
};

} // namespace Orvex
