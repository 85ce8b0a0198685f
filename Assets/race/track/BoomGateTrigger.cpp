/*
 * Trigger entries and exits keep a count of the colliders inside, and each frame Update passes
 * that count to MoveOpening to get the gate's new angle.
 */
#include "Assets/race/track/BoomGateTrigger.h"

#include "Assets/race/track/TriggerOccupancy.h"
#include "OrvexEngine/Api/Time.h"

namespace Game {

void BoomGateTrigger::Construct() {
    gateTravel = 90.0f;
    gateSpeed = 240.0f;
}

void BoomGateTrigger::Start() {
    if (gateTF)
        gateStartRot = gateTF.localEulerAngles();
}

void BoomGateTrigger::Update() {
    _gateRot = MoveOpening(_gateRot, _numCarsInTrigger, gateTravel, gateSpeed, OrvexEngine::Time::deltaTime());
    // The angle is taken from the rotation saved in Start, so the turns of successive frames do
    // not add up.
    if (gateTF)
        gateTF.localEulerAngles(gateStartRot + OrvexEngine::Vector3{0.0f, 0.0f, -_gateRot});
}

void BoomGateTrigger::OnTriggerEnter(OrvexEngine::Collider) {
    EnterTrigger(_numCarsInTrigger);
}

void BoomGateTrigger::OnTriggerExit(OrvexEngine::Collider) {
    ExitTrigger(_numCarsInTrigger);
}

} // namespace Game
