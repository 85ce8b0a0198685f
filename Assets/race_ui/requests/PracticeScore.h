// Assets/race_ui/requests/PracticeScore.h
#pragma once
// A practice race, which sends no request: scored against the best run the device keeps for its
// track key.
#include <cstdint>
#include <span>
#include <string>

namespace Game {

class RankData;

struct PracticeRun {
    // raceTime[0].
    float seconds = 0.0f;
    int32_t carNo = 0;
    int32_t carLv = 0;
    // driver_no of the player's crew set.
    int32_t driverNo = 0;
};

class PracticeScore {
public:
    // The best time stored for the key before this run, in milliseconds (0 when none); the run and
    // its packed ghost replace it unless that best is as fast or faster.
    static int32_t Score(RankData& store, const std::string& key, const PracticeRun& run,
                         std::span<const uint8_t> packedRun);
};

} // namespace Game
