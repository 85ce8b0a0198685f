// Assets/race/drivers/CarAICollisionHandler.h
#pragma once
// The trigger ahead of every car that watches the cars inside it and, on a computer-driven car,
// swerves it away from a slower one ahead every 0.1 s: the faster this car, the smaller the
// swerve; a car 110 degrees or more off the heading is left alone. Ghosts are counted, never
// watched.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct CarControllerAI;

struct CarAICollisionHandler : Orvex::ScriptBehaviourLayout {
    CarControllerAI* refCarControllerAI;
    float steeringModStartAngle;
    float steeringModStopAngle;
    float steeringModifierScale;
    int32_t cntCollider;
    bool inTrigger;
    float preAngle;
    float steeringMod;
    float angle;
    float targetMaxSpeed;
    float myMaxSpeed;
    float targetSpeed;
    float mySpeed;
    ListOf<int32_t>* targetIDs;
    float debug_distance;
    Orvex::ManagedString* debug_targetName;

    static constexpr float kCheckInterval = 0.1f;

    void Start();
    void Init(CarControllerAI* aiController) { refCarControllerAI = aiController; }
    void OnTriggerEnter(OrvexEngine::Collider other);
    void OnTriggerExit(OrvexEngine::Collider other);
    // Watches one car that entered, until it leaves.
    Orvex::ManagedCoroutine WatchCar(OrvexEngine::Collider other);
    Orvex::ManagedCoroutine ProcessCar(CarAICollisionHandler* carHandler, OrvexEngine::Vector3 distVec, float distance);
    // One check without its wait; whether it asked for the wait.
    bool CheckCar(OrvexEngine::Vector3 distVec, float distance);
    // The swerve in degrees at that angle off the heading and this car's speed.
    static float SwerveFor(float angle, float mySpeed);
};

} // namespace Game
