// Assets/race/track/ParticleEvent.h
#pragma once
// Receives a clip's events that play or stop the selected particle systems.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct ParticleEvent : Orvex::ScriptBehaviourLayout {
    ArrayOf<OrvexEngine::ParticleSystem>* particleEffect;

    void StartParticles(int32_t bitmask);
    void StopParticles(int32_t bitmask);
};

} // namespace Game
