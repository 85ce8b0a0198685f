// Assets/startup/RemoveSnow.cpp
#include "Assets/startup/RemoveSnow.h"

#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {

void RemoveSnow::Start() {
    if (GameManager::slowHardware)
        OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

} // namespace Game
