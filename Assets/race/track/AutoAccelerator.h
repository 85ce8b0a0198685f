// Assets/race/track/AutoAccelerator.h
#pragma once
// A zone that pushes a car along the track: the push goes to the car through its lap counter. A
// zone of the other driving direction switches itself off.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct AutoAccelerator : Orvex::ScriptBehaviourLayout {
    float accel;
    float accelTime;
    bool reverse;

    void Start();
    void OnTriggerEnter(OrvexEngine::Collider other);
};

} // namespace Game
