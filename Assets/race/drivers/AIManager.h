// Assets/race/drivers/AIManager.h
#pragma once
// The track's two lines of navigation points, gathered once when the race scene wakes and shared
// by every computer driver: the fast line of forward races and the slow line of reverse races,
// each standing in for the other when the track has only one.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

enum class WaypointType : int32_t { Fast = 0, Slow = 1 };

struct AIManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Transform navigationTR;

    // Static data, which the collector scans.
    static inline ArrayOf<OrvexEngine::Transform>* fastWaypoints = nullptr;
    static inline ArrayOf<OrvexEngine::Transform>* slowWaypoints = nullptr;
    static inline int32_t totalNavPoints = 0;
    static inline OrvexEngine::Transform static_navigationTR;
    // The name prefixes of each line type; an empty one looks up the bare two-digit number.
    static constexpr const char* waypointNames[2][3] = {{"BestLine_", "", ""}, {"SlowLine_", "WorstLine_", "Point"}};

    void Awake();
    // The points of one line in index order; three missing indices in a row end it.
    static ArrayOf<OrvexEngine::Transform>* GatherWaypoints(WaypointType wpType);
    // The point of that index under the type's first prefix that has one; null when none has.
    static OrvexEngine::GameObject FindWaypoint(int32_t index, int32_t waypointType);
    // The line's length, 0 for none.
    static int32_t LengthOf(const ArrayOf<OrvexEngine::Transform>* line);
};

} // namespace Game
