/*
 * Finds the track's navigation points by name and keeps them in two static arrays, from which each
 * computer driver copies its path. Awake gathers both lines and lets one replace an empty other,
 * while GatherWaypoints probes rising indices through FindWaypoint. Awake has to run before a
 * driver's Start, which reads the arrays.
 */
#include "Assets/race/drivers/AIManager.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <string>
#include <vector>

namespace Game {
namespace {

constexpr int32_t kMissesEndingALine = 3;

std::string TwoDigits(int32_t index) {
    return (index >= 0 && index <= 9 ? "0" : "") + std::to_string(index);
}

} // namespace

void AIManager::Awake() {
    static_navigationTR = navigationTR;
    fastWaypoints = GatherWaypoints(WaypointType::Fast);
    slowWaypoints = GatherWaypoints(WaypointType::Slow);
    // After a fallback both fields point to the same array; if neither line has points, both
    // lengths stay 0.
    if (LengthOf(fastWaypoints) == 0)
        fastWaypoints = slowWaypoints;
    if (LengthOf(slowWaypoints) == 0)
        slowWaypoints = fastWaypoints;
    totalNavPoints = LengthOf(fastWaypoints);
}

int32_t AIManager::LengthOf(const ArrayOf<OrvexEngine::Transform>* line) {
    return line != nullptr ? static_cast<int32_t>(Orvex::ManagedArrayGetLength(line)) : 0;
}

OrvexEngine::GameObject AIManager::FindWaypoint(int32_t index, int32_t waypointType) {
    if (waypointType < 0 || waypointType > 1)
        return OrvexEngine::GameObject();
    for (const char* prefix : waypointNames[waypointType]) {
        const std::string name = prefix + TwoDigits(index);
        if (OrvexEngine::GameObject point = OrvexEngine::GameObject::Find(name))
            return point;
    }
    return OrvexEngine::GameObject();
}

ArrayOf<OrvexEngine::Transform>* AIManager::GatherWaypoints(WaypointType wpType) {
    // The indices first: the collector does not see a native list of handles.
    std::vector<int32_t> found;
    // Gaps of one or two indices are closed up: points 00, 01 and 04 give a line of three with 04
    // in slot 2, and the search ends once 05, 06 and 07 miss.
    for (int32_t index = 0, misses = 0; misses < kMissesEndingALine; ++index) {
        if (FindWaypoint(index, static_cast<int32_t>(wpType))) {
            found.push_back(index);
            misses = 0;
        } else {
            ++misses;
        }
    }
    auto* line = reinterpret_cast<ArrayOf<OrvexEngine::Transform>*>(Orvex::ManagedHeap::NewArray(
        ManagedClassFor<OrvexEngine::Transform>(), static_cast<int32_t>(found.size())));
    OrvexEngine::Transform* slot = line->begin();
    for (int32_t index : found)
        *slot++ = FindWaypoint(index, static_cast<int32_t>(wpType)).transform();
    return line;
}

} // namespace Game
