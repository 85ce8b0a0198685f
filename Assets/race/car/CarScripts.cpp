#include "Assets/race/car/CarScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineRaceCarScripts(Orvex::ManagedImage& image) {
    using C = CarBaseLogic;
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "CarBaseLogic")
        .SerializedField<&C::carId>("carId")
        .SerializedField<&C::isLocalPlayer>("isLocalPlayer")
        .SerializedField<&C::isGhost>("isGhost")
        .Field<&C::racePosition>("racePosition")
        .Field<&C::ready>("ready")
        .Field<&C::raceFinished>("raceFinished")
        .Field<&C::aiControlled>("aiControlled")
        .Field<&C::playerNameSet>("playerNameSet")
        .Field<&C::ghostShaderTweened>("ghostShaderTweened")
        .Field<&C::nitroCharges>("nitroCharges")
        .Field<&C::respawnPoint>("respawnPoint")
        .Field<&C::accel>("accel")
        .Field<&C::accelRemainTime>("accelRemainTime")
        .Field<&C::direction>("direction")
        .Method<&C::SetReady>("SetReady")
        .Method<&C::TweenGhostShaderAlpha>("TweenGhostShaderAlpha")
        .Method<&C::SetCarRaceProgress>("SetCarRaceProgress");
}

} // namespace

void RegisterRaceCarScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceCarAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    domain->RegisterImage("Assembly-RaceCar", kRaceCarAssemblyName, &DefineRaceCarScripts);
}

} // namespace Game
