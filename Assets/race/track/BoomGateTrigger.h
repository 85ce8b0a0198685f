// Assets/race/track/BoomGateTrigger.h
#pragma once
// A boom gate that swings open about its z axis while anything is inside its trigger.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct BoomGateTrigger : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Transform gateTF;
    float gateTravel;
    float gateSpeed;
    int32_t _numCarsInTrigger;
    float _gateRot;
    OrvexEngine::Vector3 gateStartRot;

    void Construct();
    void Start();
    void Update();
    void OnTriggerEnter(OrvexEngine::Collider other);
    void OnTriggerExit(OrvexEngine::Collider other);
};

} // namespace Game
