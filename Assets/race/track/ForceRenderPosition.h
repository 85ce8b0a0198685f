// Assets/race/track/ForceRenderPosition.h
#pragma once
// Puts its renderer's material at a fixed place in the draw order.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct ForceRenderPosition : Orvex::ScriptBehaviourLayout {
    int32_t renderPosition;

    void Construct() { renderPosition = 3000; }
    void Start();
};

} // namespace Game
