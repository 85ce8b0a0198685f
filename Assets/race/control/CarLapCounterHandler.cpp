/*
 * Turns the lap markers a car enters into a running total of its progress. A hit is checked
 * against the race's marker list, then UpdateLapCount judges the direction from the previous
 * marker and the new one, and RecalculateTotal rebuilds the total from the lap counters. The
 * respawn point and the report to the car come after that, since both read the state the count has
 * just changed. The car logic found by Initialise on the parent receives everything; without it
 * hits are still counted but go nowhere.
 */
#include "Assets/race/control/CarLapCounterHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

// Markers 0 to 3 arm the counter: a car placed behind the line, or just past it, starts counting.
constexpr int32_t kLastArmingMarker = 3;

} // namespace

void CarLapCounterHandler::Construct() {
    movingForward = true;
}

void CarLapCounterHandler::Initialise() {
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    carBaseLogic = parent ? parent.gameObject().GetComponent<CarBaseLogic>() : nullptr;
}

// The two lap counters and the marker before the current hit give the total. With 10 markers and
// one lap done, hitting marker 5 after 4 gives 1 + 4 + 9 = 14. Crossing the line for the second
// time comes with last = 9, which is left out: 2 + 18 = 20.
void CarLapCounterHandler::RecalculateTotal(int32_t last, int32_t markersPerLap) {
    const int32_t laps = (markersPerLap - 1) * highestLap_com;
    totalMarks_com = last == markersPerLap - 1 ? markUp_com + laps : markUp_com + last + laps;
}

void CarLapCounterHandler::UpdateLapCount(int32_t thisMarker, int32_t markersPerLap) {
    const int32_t last = lastMarkerPassed_com;
    // The hit that arms the counter is only remembered as the last marker and adds nothing to the
    // total.
    if (!hasPassedFirstMarker) {
        hasPassedFirstMarker = thisMarker >= 0 && thisMarker <= kLastArmingMarker;
    } else if (thisMarker == markersPerLap - 1 && last == 0) {
        movingForward = false;
    } else if (thisMarker == 0 && last == markersPerLap - 1) {
        // A car that backs over the line and returns, markers 0, 9, 0 of 10, had the flag cleared
        // by the 9. It gets no lap for the return, only its forward state back.
        if (movingForward) {
            ++markUp_com;
            ++highestLap_com;
        }
        movingForward = true;
        RecalculateTotal(last, markersPerLap);
    } else if (thisMarker == 0 && last == 1) {
        movingForward = false;
    } else if (thisMarker != 0 && thisMarker > last && movingForward) {
        RecalculateTotal(last, markersPerLap);
    }
    // Stored last, because the tests above compare the new marker with the previous one.
    lastMarkerPassed_com = thisMarker;
}

void CarLapCounterHandler::hitTrigger(int32_t markerHit) {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    if (race == nullptr)
        return;
    // A marker that never registered, or whose name gave no number, has no place on the lap: its
    // hits would index past the marker list.
    const size_t markers = race->lapMarkerTransforms.size();
    if (markerHit < 0 || static_cast<size_t>(markerHit) >= markers || !race->lapMarkerTransforms[markerHit])
        return;
    UpdateLapCount(markerHit, static_cast<int32_t>(markers));
    if (carBaseLogic == nullptr || !OrvexEngine::Object(carBaseLogic))
        return;
    // UpdateLapCount has just set lastMarkerPassed_com to markerHit, so the index has already been
    // checked against the list.
    carBaseLogic->SetRespawnPoint(race->lapMarkerTransforms[static_cast<size_t>(lastMarkerPassed_com)].Get());
    // Car id and total joined by a semicolon: car 2 at 14 marks reports "2;14".
    const std::string progress = std::to_string(carBaseLogic->carId) + ";" + std::to_string(totalMarks_com);
    carBaseLogic->SetCarRaceProgress(OrvexEngine::String(progress));
}

void CarLapCounterHandler::hitAutoAcceleratorTrigger(float accel, float accelTime, OrvexEngine::Vector3 right) {
    if (carBaseLogic == nullptr || !OrvexEngine::Object(carBaseLogic))
        return;
    carBaseLogic->accel = accel;
    carBaseLogic->accelRemainTime = accelTime;
    carBaseLogic->direction = right;
}

} // namespace Game
