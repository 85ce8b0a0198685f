// Assets/race/track/GizmoNavPaths.h
#pragma once
// An editor marker: the computer drivers' fast line in red and slow line in blue, as the drivers
// gather them, each closed from its last point to its first; an empty line is drawn as the other.
// The player never draws it.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct GizmoNavPaths : Orvex::ScriptBehaviourLayout {
    int32_t totalNavPoints;
    ArrayOf<OrvexEngine::Transform>* fastWaypoints;
    ArrayOf<OrvexEngine::Transform>* slowWaypoints;

    void OnDrawGizmos();
};

} // namespace Game
