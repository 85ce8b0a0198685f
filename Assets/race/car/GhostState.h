// Assets/race/car/GhostState.h
#pragma once
// One sample of a recorded drive: the ghost time, the car's local pose and whether nitro fired.
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Vector3.h"

namespace Game {

struct GhostState {
    double timestamp;
    OrvexEngine::Vector3 pos;
    OrvexEngine::Quaternion rot;
    bool nitro;
};

} // namespace Game
