// Assets/race/car/HeadLightHandler.h
#pragma once
// A car's head-light object, kept only on the night tracks, at twice its scale.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct HeadLightHandler : Orvex::ScriptBehaviourLayout {
    void Start();

    static bool IsNightTrack(int32_t trackNo);
};

} // namespace Game
