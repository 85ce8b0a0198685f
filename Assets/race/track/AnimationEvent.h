// Assets/race/track/AnimationEvent.h
#pragma once
// Receives a clip's events that start and stop the selected legacy animations (bit i selects entry
// i) and runs its finished list when a clip ends.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct AnimationEvent : Orvex::ScriptBehaviourLayout {
    // Each plays its default clip on start and stops on stop.
    ArrayOf<OrvexEngine::Animation>* animationList;
    EventDelegate::List* OnFinish;

    void StartAnimations(int32_t bitmask);
    void StopAnimations(int32_t bitmask);
    void OnAnimatinFinished();
};

} // namespace Game
