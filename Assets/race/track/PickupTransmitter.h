// Assets/race/track/PickupTransmitter.h
#pragma once
// A pickup lying on the track: a car collecting it gets its pickup, and the pickup goes until the
// race places it again.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct PickupTransmitter : Orvex::ScriptBehaviourLayout {
    int32_t pickupType;

    void OnTriggerEnter(OrvexEngine::Collider other);
};

} // namespace Game
