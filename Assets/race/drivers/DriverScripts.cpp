#include "Assets/race/drivers/DriverScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/drivers/Spawner.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineRaceDriverScripts(Orvex::ManagedImage& image) {
    DefineClass<Spawner, Orvex::ScriptBehaviourLayout>(image, "", "Spawner")
        .Field<&Spawner::spawnedCars>("spawnedCars")
        .Method<&Spawner::SpawnCars>("SpawnCars")
        .Method<&Spawner::AtlasGameObjectTextures>("AtlasGameObjectTextures");
}

} // namespace

void RegisterRaceDriverScripts() {
    RegisterRaceCarScripts();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceDriversAssemblyName) == nullptr)
        domain->RegisterImage("Assembly-RaceDrivers", kRaceDriversAssemblyName, &DefineRaceDriverScripts);
}

} // namespace Game
