/*
 * Declares and then defines the display's script classes from one list, RACE_HUD_CLASSES, so the
 * two passes cannot differ in classes or order. RegisterRaceHudScripts first registers the
 * assemblies these classes build on, then hands the domain DefineRaceHudScripts as the callback
 * that fills this image.
 */
#include "Assets/race_ui/hud/HudScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The controls first: the display holds a reference typed by their class.
#define RACE_HUD_CLASSES(X)                                                                                  \
    X(UIUserInputs)                                                                                          \
    X(GameUIHandler)

RACE_HUD_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineRaceHudScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    RACE_HUD_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterRaceHudScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // The open assembly is the sign of an earlier call, so no flag is kept here and a second call
    // registers nothing.
    if (domain->OpenAssembly(kRaceHudAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    RegisterRaceHudDisplayScripts();
    RegisterRaceResultScripts();
    domain->RegisterImage("Assembly-RaceHud", kRaceHudAssemblyName, &DefineRaceHudScripts);
}

} // namespace Game
