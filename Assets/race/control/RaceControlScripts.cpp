// Assets/race/control/RaceControlScripts.cpp
#include "Assets/race/control/RaceControlScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/race/control/RaceSceneScripts.h"
#include "Assets/race/control/StartupRaceCalls.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// Flags for a static property getter, which get_instance needs because it is called without an
// object.
constexpr uint32_t kStaticProperty =
    kScriptMethod | Orvex::kManagedMethodSpecialName | Orvex::kManagedMethodStatic;

void DefineRaceManager(Orvex::ManagedImage& image) {
    using R = RaceManager;
    // Ties the managed names to the C++ members. The strings are what managed code looks up, so
    // renaming a C++ member must leave them as they are.
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "RaceManager")
        .Field<&R::m_State>("m_State")
        .Method<&R::GetInstance>("get_instance", kStaticProperty)
        .Message<&R::Awake>(Messages::Awake)
        .Message<&R::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&R::Finalize>()
        .Method<&R::ResetGhostCar>("ResetGhostCar");
}

// The game's own classes have no namespace.
void DefineRaceControlScripts(Orvex::ManagedImage& image) {
    // Runs as a callback while the image registers, not when RegisterRaceControlScripts is
    // entered.
    DefineRaceManager(image);
    DefineRaceSceneScripts(image);
}

} // namespace

void RegisterRaceControlScripts() {
    // The scene's assemblies and the start-up calls are put in place before this assembly defines
    // its classes.
    RegisterRaceSceneAssemblies();
    InstallStartupRaceCalls();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // An assembly the domain can already open is not registered a second time.
    if (domain->OpenAssembly(kRaceControlAssemblyName) == nullptr)
        domain->RegisterImage("Assembly-RaceControl", kRaceControlAssemblyName, &DefineRaceControlScripts);
}

} // namespace Game
