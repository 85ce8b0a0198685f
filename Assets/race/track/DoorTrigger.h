// Assets/race/track/DoorTrigger.h
#pragma once
// A pair of doors that slide open, each along its own forward axis, while anything is inside the
// trigger.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct DoorTrigger : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Transform leftDoor;
    OrvexEngine::Transform rightDoor;
    float doorTravel;
    float doorSpeed;
    int32_t _numCarsInTrigger;
    float _doorPos;
    OrvexEngine::Vector3 leftDoorStartPos;
    OrvexEngine::Vector3 rightDoorStartPos;

    void Construct();
    void Start();
    void Update();
    void OnTriggerEnter(OrvexEngine::Collider other);
    void OnTriggerExit(OrvexEngine::Collider other);
};

} // namespace Game
