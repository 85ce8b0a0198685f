// Assets/missions/MissionAnimationHandler.cpp
#include "Assets/missions/MissionAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Registers the handlers' shared base with the script runtime, the animator as a serialized field
// and the stop event as a plain one, its delegate type defined before the class that holds it.
ORVEX_SCRIPT_CLASS(MissionAnimationHandler) {
    DefineDelegate<OnStopAnimation>(image, nameSpace, "OnStopAnimation");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MissionAnimationHandler")
        ORVEX_SERIALIZED_FIELD(thisAnimator)
        ORVEX_FIELD(onStopAnimation)
        .Method<&Self::add_onStopAnimation>("add_onStopAnimation", kScriptProperty)
        .Method<&Self::remove_onStopAnimation>("remove_onStopAnimation", kScriptProperty);
}

} // namespace Game
