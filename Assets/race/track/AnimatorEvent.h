// Assets/race/track/AnimatorEvent.h
#pragma once
// Receives a clip's events that have the selected animators play "QuickFadeIn" or stop playback.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct AnimatorEvent : Orvex::ScriptBehaviourLayout {
    ArrayOf<OrvexEngine::Animator>* animatorList;

    void StartAnimatiors(int32_t bitmask);
    void StopAnimatiors(int32_t bitmask);
};

} // namespace Game
