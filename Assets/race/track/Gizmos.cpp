// The editor markers; the scene view alone sends their message.
#include "Assets/race/drivers/AIManager.h"
#include "Assets/race/track/GizmoIcon.h"
#include "Assets/race/track/GizmoNavPaths.h"

#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/Gizmos.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

// Joins each point to the next and the last to the first: with 3 points, i = 2 leads to (2 + 1) %
// 3 = 0. A missing array counts as 0, so the remainder is never taken by zero. A missing point
// drops the lines on both its sides.
void DrawClosedPath(ArrayOf<OrvexEngine::Transform>* points, Orvex::ColorLayout color) {
    const int32_t count = points != nullptr ? Orvex::ManagedArrayGetLength(points) : 0;
    OrvexEngine::Gizmos::color(color);
    for (int32_t i = 0; i < count; ++i) {
        const OrvexEngine::Transform from = points->begin()[i];
        const OrvexEngine::Transform to = points->begin()[(i + 1) % count];
        if (from && to)
            OrvexEngine::Gizmos::DrawLine(from.position(), to.position());
    }
}

int32_t LengthOf(ArrayOf<OrvexEngine::Transform>* points) {
    return points != nullptr ? Orvex::ManagedArrayGetLength(points) : 0;
}

} // namespace

void GizmoNavPaths::OnDrawGizmos() {
    // Gathered again at each draw, so waypoints moved or added in the editor show at once.
    fastWaypoints = AIManager::GatherWaypoints(WaypointType::Fast);
    slowWaypoints = AIManager::GatherWaypoints(WaypointType::Slow);
    // After the two checks both lines are filled unless both were empty. A borrowed line is the
    // same array, not a copy, and its blue drawing then covers the red.
    if (LengthOf(fastWaypoints) == 0)
        fastWaypoints = slowWaypoints;
    if (LengthOf(slowWaypoints) == 0)
        slowWaypoints = fastWaypoints;
    totalNavPoints = LengthOf(fastWaypoints);
    DrawClosedPath(fastWaypoints, Orvex::ColorLayout{1.0f, 0.0f, 0.0f, 1.0f});
    DrawClosedPath(slowWaypoints, Orvex::ColorLayout{0.0f, 0.0f, 1.0f, 1.0f});
}

template <GizmoKind Kind>
void GizmoIcon<Kind>::Construct() {
    GizmoImage = Orvex::ManagedStringFromUTF8("patrol.tif");
}

template <GizmoKind Kind>
void GizmoIcon<Kind>::OnDrawGizmos() {
    OrvexEngine::Gizmos::DrawIcon(OrvexEngine::ScriptBehaviour(this).transform().position(), GizmoImage);
}

// The template's bodies are in this file, so these instantiations supply the code the header
// declares extern. A new GizmoKind needs a line in both places.
template struct GizmoIcon<GizmoKind::NavPointFast>;
template struct GizmoIcon<GizmoKind::PickupSpawnPoint>;
template struct GizmoIcon<GizmoKind::SpawnPoint>;

} // namespace Game
