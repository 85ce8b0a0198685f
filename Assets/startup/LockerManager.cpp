// Assets/startup/LockerManager.cpp
#include "Assets/startup/LockerManager.h"

#include "Assets/ui/TweenRotation.h"

namespace Game {

void LockerManager::StartLockerMove() {
    TweenRotation* tween = OrvexEngine::ScriptBehaviour(this).GetComponent<TweenRotation>();
    tween->ResetToBeginning();
    tween->PlayForward();
}

} // namespace Game
