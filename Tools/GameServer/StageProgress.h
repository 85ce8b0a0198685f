// Tools/GameServer/StageProgress.h
#pragma once
#include <cstdint>
#include <map>
#include <optional>

namespace Orvex {

// The player's progress on the mission road, which the stage answers hold and a state file keeps:
// the current stage, its races finished with each one's best rank (1 the best, 0 for none), the
// player's record of every stage entered, and the race a start opened that no finish has closed
// yet with the server key the next start takes, so that a race begun before the peer is started
// again is finished after it.
struct StageProgress {
    // complete_count (358), the stage's clears, and achieve_no (504), its best rank.
    struct Record {
        int32_t completeCount = 0;
        int32_t achieveNo = 0;
        bool operator==(const Record&) const = default;
    };
    // A stage race or a special mission's, under its server key, which only its finish closes.
    struct Started {
        bool mission = false;
        int32_t serverKey = 0;
        int32_t place = 0; // stage_no or mission_no
        int32_t raceNo = 0;
        int32_t carNo = 0;
        bool operator==(const Started&) const = default;
    };
    static constexpr int32_t kFirstServerKey = 7001;

    int32_t currentStage = 1;
    std::map<int16_t, int32_t> finishedRaces;
    std::map<int16_t, Record> stages;
    std::optional<Started> started;
    int32_t nextServerKey = kFirstServerKey;
    bool operator==(const StageProgress&) const = default;
};

} // namespace Orvex
