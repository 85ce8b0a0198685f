// Assets/garage/OverLimitAnimationHandler.cpp
#include "Assets/garage/OverLimitAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Starts the limit-break particles and clears the animator's "isPlay" flag, two independent steps
// that share no state and do nothing if their component is unset.
void OverLimitAnimationHandler::PlayOverLimitParticle() {
    if (overLimitParticle)
        overLimitParticle.Play();
}

void OverLimitAnimationHandler::StopAnimation() {
    if (thisAnimation)
        thisAnimation.SetBool("isPlay", false);
}

// Clips find both methods by these registered names, so a rename must reach the clips too.
ORVEX_SCRIPT_CLASS(OverLimitAnimationHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "OverLimitAnimationHandler")
        ORVEX_SERIALIZED_FIELD(overLimitParticle)
        ORVEX_SERIALIZED_FIELD(thisAnimation)
        ORVEX_METHOD(PlayOverLimitParticle)
        ORVEX_METHOD(StopAnimation);
}

} // namespace Game
