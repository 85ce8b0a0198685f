// Assets/race/drivers/AISlowDownHandler.h
#pragma once
// A track volume of one direction that holds a car entering it faster than its limit to the limit.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct AISlowDownHandler : Orvex::ScriptBehaviourLayout {
    bool reverse;
    float speedLimit;

    void Start();
    void OnTriggerEnter(OrvexEngine::Collider obj);
};

} // namespace Game
