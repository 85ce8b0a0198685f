// Assets/startup/RemoveSnow.h
#pragma once
// Snow that slow hardware does without: its object goes at start there.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct RemoveSnow : Orvex::ScriptBehaviourLayout {
    void Start();
};

} // namespace Game
