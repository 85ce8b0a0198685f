// Assets/race/control/DriverRaceAnswers.h
#pragma once
// What the drivers read of the race controller: pause, camera heading, final laps and the loaded
// ghost; a final lap and the ghost need the controller on "GameLogic".
#include "Assets/race/car/GhostState.h"

#include <cstdint>
#include <vector>

namespace Game {

class DriverRaceAnswers {
public:
    static bool isGamePaused();
    // The camera's heading in degrees, which the top-view wheel takes off.
    static float directionOfCamera();
    static bool IsFinalLap(int32_t carNo);
    // The loaded ghost's samples; none without a controller.
    static const std::vector<GhostState>& ghostState();
};

} // namespace Game
