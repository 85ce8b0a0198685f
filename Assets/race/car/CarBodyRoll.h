// Assets/race/car/CarBodyRoll.h
#pragma once
// Leans the car's visible body with its drift and rocks it with its speed changes; the drift angle
// also decides whether the car skids.
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector3.h"

namespace Game {

struct CarBodyRoll : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Rigidbody thisCarRigidBody;
    OrvexEngine::Transform thisCarBodyTrans;
    float thisCarBodyRoll;
    float thisCarBodyRock;
    float thisCarPrevSpeed;
    float balance;
    float maxCarRoll;
    float maxCarRock;
    float carRollSpeed;
    float carRockSpeed;
    float driftSpeedModifier;
    float rockSpeedModifier;
    float targetBodyRoll;
    float targetBodyRock;
    // Degrees between the direction of travel and the heading, signed.
    float drift;
    float defaultPosX;
    float defaultPosY;
    float rideHeight;
    float upgradedRideHeight;

    void Construct();
    void Start();
    void Update();
    void UpdateBodyRoll(OrvexEngine::Vector3 carVelocity);
    void UpdateBodyRock(OrvexEngine::Vector3 carVelocity);
    void SetProperties(float p_balance);
};

} // namespace Game
