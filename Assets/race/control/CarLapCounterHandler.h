// Assets/race/control/CarLapCounterHandler.h
#pragma once
// A car's lap counter, on its child "LogicCollider": it decides from each lap marker entered
// whether the car moved forward, keeps the running total of markers passed since the start,
// moves the car's respawn point to the marker and reports the total through the car.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace OrvexEngine {
class Vector3;
} // namespace OrvexEngine

namespace Game {

struct CarBaseLogic;

struct CarLapCounterHandler : Orvex::ScriptBehaviourLayout {
    bool hasPassedFirstMarker;
    bool movingForward;
    CarBaseLogic* carBaseLogic;
    int32_t markUp_com;
    int32_t highestLap_com;
    int32_t totalMarks_com;
    int32_t lastMarkerPassed_com;

    void Construct();
    // Binds the car logic of the parent.
    void Initialise();
    void hitTrigger(int32_t markerHit);
    // Hands a track's auto-accelerator push to the car.
    void hitAutoAcceleratorTrigger(float accel, float accelTime, OrvexEngine::Vector3 right);
    // The count for a track of markersPerLap markers.
    void UpdateLapCount(int32_t thisMarker, int32_t markersPerLap);
    void RecalculateTotal(int32_t last, int32_t markersPerLap);
};

} // namespace Game
