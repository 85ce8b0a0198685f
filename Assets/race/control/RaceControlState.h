// Assets/race/control/RaceControlState.h
#pragma once
// What the race controller keeps outside its managed layout: the set-up record it shares with the
// race manager, the race order, the mode tables, the lap-time board's lists, and what it asked of
// the sounds, which do nothing yet: their names, kept so a race can be followed; the local
// player's recorded samples and the loaded ghost.
#include "Assets/race/car/GhostState.h"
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
    // The local player's sample stream, and the opponent's ghost as loaded.
    std::vector<uint8_t> recordStream;
    std::vector<GhostState> replayList;
    // The recorded opponents' paces, and the board's list of the last lap.
    std::vector<AvgLapTime> avgLapTimeList;
    std::vector<AvgLapTime> copyList;
};

} // namespace Game
