// Assets/startup/RemoveSnow.cpp
#include "Assets/startup/RemoveSnow.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {

// The flag is read once, at Start: a later change of slowHardware neither removes this snow nor
// brings it back.
void RemoveSnow::Start() {
    // The whole game object is destroyed, not just this script, so whatever else sits on it goes
    // too.
    if (GameManager::slowHardware)
        OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(RemoveSnow) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RemoveSnow");
}

} // namespace Game
