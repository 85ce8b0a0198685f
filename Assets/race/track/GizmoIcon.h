// Assets/race/track/GizmoIcon.h
#pragma once
// An editor marker drawing the icon named GizmoImage at its object: the layout of the fast-line
// point, pickup spawn point and spawn point markers. The player never draws it.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct GizmoIcon : Orvex::ScriptBehaviourLayout {
    Orvex::ManagedString* GizmoImage;

    void Construct();
    void OnDrawGizmos();
};

} // namespace Game
