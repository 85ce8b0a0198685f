// Assets/race_ui/results/RankChangeAnimationHandler.h
#pragma once
// The marker a rank change screen plays on its rows once they have traded places. The engine has
// no animator yet: the component keeps the animator's bool "isPlay" itself for one to read.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct RankChangeAnimationHandler : Orvex::ScriptBehaviourLayout {
    bool isPlay;

    void Play() { isPlay = true; }
    void Stop() { isPlay = false; }
};

} // namespace Game
