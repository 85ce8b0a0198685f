// Assets/race/control/RaceControlState.h
#pragma once
// What the race controller keeps outside its managed layout: the set-up record it shares with the
// race manager, the race order, the mode tables, the lap-time board's lists, and what it asked of
// the sounds and the ghost, which do nothing yet: the sounds' names, the ghost's sample times and
// placings, kept so a race can be followed.
#include "Assets/race/control/LapTimeBoard.h"
#include "Assets/race/control/RaceOrder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game {

class RaceData;

struct RaceControlState {
    std::shared_ptr<RaceData> raceData;
    RaceOrder order;
    // Elimination: per lap row and place, the car that completed the lap there; -1 for none.
    std::vector<std::vector<int32_t>> cutSafePerLap;
    std::vector<bool> remainPlayerAgainstCut;
    std::vector<int32_t> extendedTime;
    std::vector<std::string> soundsPlayed;
    // Ghost times the local car's pose was to be recorded at; times the ghost was to be placed.
    std::vector<double> ghostSamples;
    int32_t ghostPlacements = 0;
    // The recorded opponents' paces, and the board's list of the last lap.
    std::vector<AvgLapTime> avgLapTimeList;
    std::vector<AvgLapTime> copyList;
};

} // namespace Game
