// Assets/race/drivers/DriverRaceDoor.h
#pragma once
// What the drivers read of the race controller, which sits above them: the controller's
// registration installs this door; the default answers a running race seen from the north whose
// final lap never comes.
#include "Assets/race/car/GhostState.h"

#include <cstdint>
#include <vector>

namespace Game {

class IDriverRace {
public:
    virtual ~IDriverRace() = default;
    virtual bool isGamePaused() { return false; }
    // The camera's heading in degrees, which the top-view wheel takes off.
    virtual float directionOfCamera() { return 0.0f; }
    virtual bool IsFinalLap(int32_t /*carNo*/) { return false; }
    // The loaded ghost's samples; none by default.
    virtual const std::vector<GhostState>& ghostState() {
        static const std::vector<GhostState> none;
        return none;
    }
};

IDriverRace& GetDriverRace();

} // namespace Game
