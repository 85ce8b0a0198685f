#include "Assets/race_ui/hud/HudScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineRaceHudScripts(Orvex::ManagedImage& image) {
    using H = GameUIHandler;
    DefineClass<H, Orvex::ScriptBehaviourLayout>(image, "", "GameUIHandler")
        .Field<&H::raceIsFinished>("raceIsFinished")
        .Field<&H::m_Calls>("m_Calls")
        .Method<&H::PrepareManager>("PrepareManager")
        .Message<&H::OnDestroy>(Messages::OnDestroy);
    using U = UIUserInputs;
    DefineClass<U, Orvex::ScriptBehaviourLayout>(image, "", "UIUserInputs")
        .Constructor<&U::Construct>()
        .Field<&U::nitrosMax>("nitrosMax")
        .Field<&U::cameraMoveSet>("cameraMoveSet")
        .Field<&U::isReady>("isReady")
        .Method<&U::SetCameraMove>("SetCameraMove")
        .Method<&U::SetReady>("SetReady");
}

} // namespace

void RegisterRaceHudScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceHudAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    domain->RegisterImage("Assembly-RaceHud", kRaceHudAssemblyName, &DefineRaceHudScripts);
}

} // namespace Game
