// Assets/race/track/GizmoIcon.h
#pragma once
// Editor markers drawing the icon named GizmoImage at their object: the fast-line point, the pickup
// spawn point and the spawn point markers, one layout of three classes. The player never draws
// them.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Orvex {
struct ManagedString;
}

namespace Game {

enum class GizmoKind { NavPointFast, PickupSpawnPoint, SpawnPoint };

template <GizmoKind Kind>
struct GizmoIcon : Orvex::ScriptBehaviourLayout {
    Orvex::ManagedString* GizmoImage;

    void Construct();
    void OnDrawGizmos();
};

using GizmoNavPointFast = GizmoIcon<GizmoKind::NavPointFast>;
using GizmoPickupSpawnPoint = GizmoIcon<GizmoKind::PickupSpawnPoint>;
using GizmoSpawnPoint = GizmoIcon<GizmoKind::SpawnPoint>;

extern template struct GizmoIcon<GizmoKind::NavPointFast>;
extern template struct GizmoIcon<GizmoKind::PickupSpawnPoint>;
extern template struct GizmoIcon<GizmoKind::SpawnPoint>;

} // namespace Game
