// Assets/race_ui/results/RankChangeAnimationHandler.cpp
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Only the animator is serialized; Play and Stop are registered by name and differ just in the
// flag they pass to ResultAnimation.
ORVEX_SCRIPT_CLASS(RankChangeAnimationHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RankChangeAnimationHandler")
        ORVEX_SERIALIZED_FIELD(thisAnimator)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop);
}

} // namespace Game
