// Assets/race/track/AudioEvent.h
#pragma once
// Receives a clip's events that play the selected sound sources at the player's sound volume (a
// mask of 0 plays them all) or stop them (a mask of 0 stops none).
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct AudioEvent : Orvex::ScriptBehaviourLayout {
    // The AudioSource components, held as components until the scripts' API types them.
    ArrayOf<OrvexEngine::Component>* audioSource;

    void StartSounds(int32_t bitmask);
    void StopSounds(int32_t bitmask);
};

} // namespace Game
