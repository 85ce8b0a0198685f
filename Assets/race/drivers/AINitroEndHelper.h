// Assets/race/drivers/AINitroEndHelper.h
#pragma once
// A track volume of one direction where a computer car on its final lap burns all its nitro.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct AINitroEndHelper : Orvex::ScriptBehaviourLayout {
    bool forward;

    void Start();
    void OnTriggerEnter(OrvexEngine::Collider other);
};

} // namespace Game
