// Assets/race_ui/results/RankChangeAnimationHandler.h
#pragma once
// The marker a rank change screen plays on its rows once they have traded places.
#include "Assets/race_ui/results/ResultAnimation.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct RankChangeAnimationHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Animator thisAnimator;

    void Play() { ResultAnimation::SetPlaying(thisAnimator, true); }
    void Stop() { ResultAnimation::SetPlaying(thisAnimator, false); }
};

} // namespace Game
