#include "Assets/lobby/LobbyScripts.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

#define LOBBY_CLASSES(X) X(UIMain) X(UIMainTimeLine)

LOBBY_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineLobbyScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    LOBBY_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterLobbyScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kLobbyAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // The common pop-up, whose class the screen's fields name.
    RegisterRaceResultScripts();
    RegisterClanScripts();
    domain->RegisterImage("Assembly-Lobby", kLobbyAssemblyName, &DefineLobbyScripts);
}

ORVEX_SCRIPT_CLASS(UIMain) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIMain");
}

} // namespace Game
