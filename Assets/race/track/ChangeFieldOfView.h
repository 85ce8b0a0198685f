// Assets/race/track/ChangeFieldOfView.h
#pragma once
// On a wide screen, of aspect 1.7 or more, its object's camera takes a field of view of 39; then
// it removes itself.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct ChangeFieldOfView : Orvex::ScriptBehaviourLayout {
    void Start();
};

} // namespace Game
