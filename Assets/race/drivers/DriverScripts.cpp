/*
 * Describes the spawner and the car generator to the managed runtime and registers the assembly
 * that holds them. RegisterRaceDriverScripts is the way in: it sees to the assemblies whose
 * classes these ones use, then hands the domain DefineRaceDriverScripts as the function that fills
 * the image. Each definition ties a managed name to a C++ member through a member pointer, so the
 * string and the member can differ. The dependencies come first and the computer's drivers are
 * installed last.
 */
#include "Assets/race/drivers/DriverScripts.h"

#include "Assets/data/CarPrefabData.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/drivers/CarGenerator.h"
#include "Assets/race/drivers/DriverScriptClasses.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineSpawning(Orvex::ManagedImage& image) {
    DefineDelegate<OnCarPartReady>(image, "", "OnCarPartReady");
    using S = Spawner;
    // Of the spawner's fields, carPrefab alone is serialized, because the spawner's own code fills
    // the rest at run time. LoadCarParts and LoadSkin are left out of the table, so they can be
    // reached from C++ but not by managed name.
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "Spawner")
        .Field<&S::spawnPoints>("spawnPoints")
        .Field<&S::reverseSpawnPoints>("reverseSpawnPoints")
        .SerializedField<&S::carPrefab>("carPrefab")
        .Field<&S::totalCars>("totalCars")
        .Field<&S::thisTexture>("thisTexture")
        .Field<&S::atlasMaterial>("atlasMaterial")
        .Field<&S::textureAtlas>("textureAtlas")
        .Field<&S::partLoaded>("partLoaded")
        .Field<&S::spawnFailed>("spawnFailed")
        .Message<&S::Awake>(Messages::Awake)
        .Message<&S::OnDestroy>(Messages::OnDestroy)
        .Method<&S::SpawnCars>("SpawnCars")
        .Method<&S::SpawnGhostCars>("SpawnGhostCars")
        .Method<&S::AtlasGameObjectTextures>("AtlasGameObjectTextures")
        .Method<&S::AtlasGhostCarTextures>("AtlasGhostCarTextures");
    using G = CarGenerator;
    // Unlike the spawner, the generator names a Construct method that sets up a new instance.
    DefineClass<G, Orvex::ScriptBehaviourLayout>(image, "", "CarGenerator")
        .Constructor<&G::Construct>()
        .SerializedField<&G::carBaseLogic>("carBaseLogic")
        .SerializedField<&G::collisionEffectHandler>("collisionEffectHandler")
        .SerializedField<&G::engineAudio>("engineAudio")
        .SerializedField<&G::physicMaterial>("physicMaterial")
        .SerializedField<&G::beamLeft>("beamLeft")
        .SerializedField<&G::beamRight>("beamRight")
        .SerializedField<&G::steerPivotLeft>("steerPivotLeft")
        .SerializedField<&G::steerPivotRight>("steerPivotRight")
        .SerializedField<&G::wheelReerLeft>("wheelReerLeft")
        .SerializedField<&G::wheelReerRight>("wheelReerRight")
        .SerializedField<&G::body>("body")
        .SerializedField<&G::frontLeftwheel>("frontLeftwheel")
        .SerializedField<&G::frontRightwheel>("frontRightwheel")
        .SerializedField<&G::rearLeftwheel>("rearLeftwheel")
        .SerializedField<&G::rearRightwheel>("rearRightwheel")
        .SerializedField<&G::startStaticFriction1>("startStaticFriction1")
        .SerializedField<&G::startStaticFriction2>("startStaticFriction2")
        .SerializedField<&G::startDynamicFriction1>("startDynamicFriction1")
        .SerializedField<&G::startDynamicFriction2>("startDynamicFriction2")
        .Method<&G::InitialiseCarMeshes>("InitialiseCarMeshes")
        .Method<&G::InitialiseCarMataData>("InitialiseCarMataData");
}

// Both groups of classes go into the same image, so a managed name has to be unique across the
// two.
void DefineRaceDriverScripts(Orvex::ManagedImage& image) {
    DefineSpawning(image);
    DefineDriverScripts(image);
}

} // namespace

void RegisterRaceDriverScripts() {
    RegisterRaceCarScripts();
    // The drivers' classes hold the display's and derive the kit's slider.
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // A null result means the assembly is not registered yet, so an image that another path has
    // already registered is left alone.
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    RegisterRaceHudScripts();
    // The spawning names the loader's delegates and the car metadata.
    if (domain->OpenAssembly(kStartupAssemblyName) == nullptr)
        RegisterStartupScripts();
    // On a repeated call this test skips the image, while the cars' and display's registrations
    // and InstallComputerDrivers are called again.
    if (domain->OpenAssembly(kRaceDriversAssemblyName) == nullptr)
        domain->RegisterImage("Assembly-RaceDrivers", kRaceDriversAssemblyName, &DefineRaceDriverScripts);
    InstallComputerDrivers();
}

} // namespace Game
