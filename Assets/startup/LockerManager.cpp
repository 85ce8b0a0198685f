// Assets/startup/LockerManager.cpp
#include "Assets/startup/LockerManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/TweenRotation.h"

namespace Game {

// Replays the rotation tween found on the component's own object, rewinding it before playing it
// forward so that each call runs the move from its beginning.
void LockerManager::StartLockerMove() {
    TweenRotation* tween = OrvexEngine::ScriptBehaviour(this).GetComponent<TweenRotation>();
    tween->ResetToBeginning();
    tween->PlayForward();
}

ORVEX_SCRIPT_CLASS(LockerManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LockerManager")
        ORVEX_METHOD(StartLockerMove);
}

} // namespace Game
