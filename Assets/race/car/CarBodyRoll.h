// Assets/race/car/CarBodyRoll.h
#pragma once
// The car body's roll and rock, in its least form: the balance and ride height the car's set-up
// writes and the drift angle its skid test reads. The car companions' issue fills it in place.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct CarBodyRoll : Orvex::ScriptBehaviourLayout {
    float balance;
    float rideHeight;
    float upgradedRideHeight;
    // Degrees between the heading and the direction of travel.
    float drift;
};

} // namespace Game
