// Assets/race/track/AudioEvent.h
#pragma once
// Receives a clip's events that play the selected sound sources at the player's sound volume (a
// mask of 0 plays them all) or stop them (a mask of 0 stops none).
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct AudioEvent : Orvex::ScriptBehaviourLayout {
    ArrayOf<OrvexEngine::AudioSource>* audioSource;

    void StartSounds(int32_t bitmask);
    void StopSounds(int32_t bitmask);
};

} // namespace Game
