// Assets/race/car/CarCollisionParticleHandler.h
#pragma once
// The one set of impact emitters every car's collisions fire, moved to the contact first.
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct CarCollisionParticleHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Component burst_Medium;
    OrvexEngine::Component burst_Hard;
    OrvexEngine::Component debris_Soft;
    OrvexEngine::Component debris_Medium;
    OrvexEngine::Component debris_Hard;
    OrvexEngine::Component sparks;

    // Size 0 soft, 1 medium, 2 hard; other sizes fire nothing.
    void FireImpactEffect(int32_t size);
};

} // namespace Game
