/*
 * Keeps a count of the colliders inside the trigger and each frame turns it into one slide
 * distance, _doorPos, that both doors share. Start saves the closed positions from which every
 * later position is measured.
 */
#include "Assets/race/track/DoorTrigger.h"

#include "Assets/race/track/TriggerOccupancy.h"
#include "OrvexEngine/Api/Time.h"

namespace Game {

void DoorTrigger::Construct() {
    doorTravel = 4.5f;
    doorSpeed = 3.0f;
}

void DoorTrigger::Start() {
    if (leftDoor)
        leftDoorStartPos = leftDoor.position();
    if (rightDoor)
        rightDoorStartPos = rightDoor.position();
}

void DoorTrigger::Update() {
    _doorPos = MoveOpening(_doorPos, _numCarsInTrigger, doorTravel, doorSpeed, OrvexEngine::Time::deltaTime());
    // With a forward axis of (0, 0, 1) and a _doorPos of 2, the door stands 2 units along z from
    // its start.
    if (leftDoor)
        leftDoor.position(leftDoorStartPos + leftDoor.forward() * _doorPos);
    if (rightDoor)
        rightDoor.position(rightDoorStartPos + rightDoor.forward() * _doorPos);
}

void DoorTrigger::OnTriggerEnter(OrvexEngine::Collider) {
    EnterTrigger(_numCarsInTrigger);
}

void DoorTrigger::OnTriggerExit(OrvexEngine::Collider) {
    ExitTrigger(_numCarsInTrigger);
}

} // namespace Game
