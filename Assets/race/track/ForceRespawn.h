// Assets/race/track/ForceRespawn.h
#pragma once
// A zone that sends a car back to its respawn point: "ResetCar" goes to the entering collider's
// parent and all its children, whether or not any receives it.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct ForceRespawn : Orvex::ScriptBehaviourLayout {
    void OnTriggerEnter(OrvexEngine::Collider other);

    // Every zone of the scene switched off: a finished race sends no car back.
    static void DeactivateAll();
};

} // namespace Game
