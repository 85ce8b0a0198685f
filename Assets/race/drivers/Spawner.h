// Assets/race/drivers/Spawner.h
#pragma once
// The spawning of the race's cars, in its least form: the scene's own cars "Car0", "Car1", ...
// stand in for the downloaded models. Each car of the race takes its number, side and grid slot
// and moves to its slot's spawn point; cars the race does not hold are switched off. No ghost is
// spawned, and the skins are left as they are. The spawning issue builds the models in place.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct Spawner : Orvex::ScriptBehaviourLayout {
    int32_t spawnedCars;

    Orvex::ManagedCoroutine SpawnCars();
    Orvex::ManagedCoroutine AtlasGameObjectTextures();
};

} // namespace Game
