#include "Assets/race/drivers/DriverScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/race/drivers/DriverScriptClasses.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineRaceDriverScripts(Orvex::ManagedImage& image) {
    DefineClass<Spawner, Orvex::ScriptBehaviourLayout>(image, "", "Spawner")
        .Field<&Spawner::spawnedCars>("spawnedCars")
        .Method<&Spawner::SpawnCars>("SpawnCars")
        .Method<&Spawner::AtlasGameObjectTextures>("AtlasGameObjectTextures");
    DefineDriverScripts(image);
}

} // namespace

void RegisterRaceDriverScripts() {
    RegisterRaceCarScripts();
    // The drivers' classes hold the display's and derive the kit's slider.
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    RegisterRaceHudScripts();
    if (domain->OpenAssembly(kRaceDriversAssemblyName) == nullptr)
        domain->RegisterImage("Assembly-RaceDrivers", kRaceDriversAssemblyName, &DefineRaceDriverScripts);
    InstallComputerDrivers();
}

} // namespace Game
