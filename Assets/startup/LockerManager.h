// Assets/startup/LockerManager.h
#pragma once
// A locker of the main scene's screens: its move is the rotation tween on its own object, played
// again from the start.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct LockerManager : Orvex::ScriptBehaviourLayout {
    void Start() {}
    void Update() {}
    void StartLockerMove();
};

} // namespace Game
