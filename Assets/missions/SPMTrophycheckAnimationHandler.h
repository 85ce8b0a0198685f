// Assets/missions/SPMTrophycheckAnimationHandler.h
#pragma once
// The check that marks a newly earned special-mission trophy, played with its sound.
#include "Assets/missions/MissionAnimationHandler.h"

namespace Game {

struct SPMTrophycheckAnimationHandler : MissionAnimationHandler {
    void Play();
    void Stop() { StopNow(); }
};

} // namespace Game
