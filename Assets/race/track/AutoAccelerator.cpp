/*
 * Start switches the pad's object off unless its reverse flag matches the track's direction; a pad
 * left on hands its accel, accelTime and own right axis to the lap counter of whatever enters its
 * trigger, and ignores colliders without one.
 */
#include "Assets/race/track/AutoAccelerator.h"

#include "Assets/race/control/CarLapCounterHandler.h"
#include "Assets/race/track/TrackRace.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void AutoAccelerator::Start() {
    if (reverse != IsReverseTrack())
        OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
}

void AutoAccelerator::OnTriggerEnter(OrvexEngine::Collider other) {
    if (!other)
        return;
    if (CarLapCounterHandler* counter = other.GetComponent<CarLapCounterHandler>())
        counter->hitAutoAcceleratorTrigger(accel, accelTime, OrvexEngine::ScriptBehaviour(this).transform().right());
}

} // namespace Game
