// Assets/race/track/ReverseOffset.h
#pragma once
// Turns its object about y by yOffset on a reverse track, and once more when testOverride is set,
// so that one scene object faces the way of either direction.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct ReverseOffset : Orvex::ScriptBehaviourLayout {
    float yOffset;
    bool testOverride;

    void Awake();
};

} // namespace Game
