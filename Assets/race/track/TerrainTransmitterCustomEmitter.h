// Assets/race/track/TerrainTransmitterCustomEmitter.h
#pragma once
// A zone with its own dust: a car inside raises dust from the zone's emitter instead of its own.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct CarBaseLogic;

struct TerrainTransmitterCustomEmitter : Orvex::ScriptBehaviourLayout {
    CarBaseLogic* carBaseLogic;
    // The legacy particle emitter, held as a component until the scripts' API types it.
    OrvexEngine::Component emitter;

    void OnTriggerEnter(OrvexEngine::Collider other);
    // The car's emitter is cleared; its transform stays.
    void OnTriggerExit(OrvexEngine::Collider other);
};

} // namespace Game
