// Assets/race/track/AnimatorEvent.h
#pragma once
// Receives a clip's events that have the selected animators play "QuickFadeIn" or stop playback.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct AnimatorEvent : Orvex::ScriptBehaviourLayout {
    // The Animator components, held as components until the scripts' API types them.
    ArrayOf<OrvexEngine::Component>* animatorList;

    void StartAnimatiors(int32_t bitmask);
    void StopAnimatiors(int32_t bitmask);
};

} // namespace Game
