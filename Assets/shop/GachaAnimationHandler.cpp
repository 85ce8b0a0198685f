// Assets/shop/GachaAnimationHandler.cpp
#include "Assets/shop/GachaAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Registers the handler with the script runtime under its class and member names, the two delegate
// types first and then the class whose fields use them, so that clips and screens can reach its
// operations and events by name.
ORVEX_SCRIPT_CLASS(GachaAnimationHandler) {
    DefineDelegate<Self::StopAnimation>(image, nameSpace, "GachaAnimationHandlerStopAnimation");
    DefineDelegate<Self::StopParticle>(image, nameSpace, "GachaAnimationHandlerStopParticle");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GachaAnimationHandler")
        ORVEX_FIELD(stopAnimation) ORVEX_FIELD(stopParticle) ORVEX_METHOD(add_stopAnimation)
            ORVEX_METHOD(remove_stopAnimation) ORVEX_METHOD(add_stopParticle)
                ORVEX_METHOD(remove_stopParticle) ORVEX_METHOD(OnStartAnimation) ORVEX_METHOD(OnStopParticle)
                    ORVEX_METHOD(OnStopAnimation);
}

} // namespace Game
