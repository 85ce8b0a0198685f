// Assets/race/track/TerrainTransmitter.h
#pragma once
// A terrain zone: a car entering it takes the zone's surface, and leaving it, whatever zone it
// leaves, reverts to its base surface.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct CarBaseLogic;

struct TerrainTransmitter : Orvex::ScriptBehaviourLayout {
    bool isBase;
    bool emitOnly;
    bool unPaved;
    // A TerrainType.
    int32_t terrainType;
    // The last car seen.
    CarBaseLogic* carBaseLogic;

    void OnTriggerEnter(OrvexEngine::Collider other);
    void OnTriggerExit(OrvexEngine::Collider other);
};

} // namespace Game
