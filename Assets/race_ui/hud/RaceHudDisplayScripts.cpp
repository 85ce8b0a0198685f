/*
 * Describes the countdown, the mini-map, the frame counter and the camera's fit to the managed
 * domain as script classes. Each Define function ties C++ members to the names the domain knows
 * them by: serialized fields, plain fields, engine messages and named methods.
 * DefineRaceHudDisplayScripts runs them on one image, and RegisterRaceHudDisplayScripts hands it
 * to the domain as a callback once the assemblies it draws on are registered.
 */
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"

#include "Assets/data/DataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/HUDFPS.h"
#include "Assets/race_ui/hud/HudCameraFit.h"
#include "Assets/race_ui/hud/UIMiniMapHandler.h"
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// Serialized values are matched by these strings, so a member renamed in C++ must keep its string
// or lose what a prefab stored for it. The two counters are plain fields, running state that no
// prefab lays out.
void DefineCountdown(Orvex::ManagedImage& image) {
    using C = UIRaceCountdownHandler;
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "UIRaceCountdownHandler")
        .SerializedField<&C::displayRaceCountdown1GO>("displayRaceCountdown1GO")
        .SerializedField<&C::displayRaceCountdown2GO>("displayRaceCountdown2GO")
        .SerializedField<&C::displayRaceCountdown3GO>("displayRaceCountdown3GO")
        .SerializedField<&C::displayRaceCountdownGo>("displayRaceCountdownGo")
        .SerializedField<&C::displayRaceCountdownLightsGO>("displayRaceCountdownLightsGO")
        .SerializedField<&C::displayRaceCountdownGreenLight1GO>("displayRaceCountdownGreenLight1GO")
        .SerializedField<&C::displayRaceCountdownGreenLight2GO>("displayRaceCountdownGreenLight2GO")
        .SerializedField<&C::displayRaceCountdownGreenLight3GO>("displayRaceCountdownGreenLight3GO")
        .SerializedField<&C::displayRaceCountdownGreenLight4GO>("displayRaceCountdownGreenLight4GO")
        .SerializedField<&C::displayRaceCountdownGreenLight5GO>("displayRaceCountdownGreenLight5GO")
        .SerializedField<&C::displayRaceCountdownRedLight1GO>("displayRaceCountdownRedLight1GO")
        .SerializedField<&C::displayRaceCountdownRedLight2GO>("displayRaceCountdownRedLight2GO")
        .SerializedField<&C::displayRaceCountdownRedLight3GO>("displayRaceCountdownRedLight3GO")
        .SerializedField<&C::displayRaceCountdownRedLight4GO>("displayRaceCountdownRedLight4GO")
        .SerializedField<&C::displayRaceCountdownRedLight5GO>("displayRaceCountdownRedLight5GO")
        .Field<&C::currentCount>("currentCount")
        .Field<&C::currentSubSecond>("currentSubSecond")
        .Message<&C::Start>(Messages::Start)
        .Message<&C::Update>(Messages::Update)
        .Method<&C::StartCountdown>("StartCountdown");
}

// Only the marker and its transform are serialized; the cars, corners, sizes and map data hold no
// laid-out value. Initialise and LinkCarToMiniMap are registered as methods, not messages, so the
// engine does not call them by itself.
void DefineMiniMap(Orvex::ManagedImage& image) {
    using M = UIMiniMapHandler;
    DefineClass<M, Orvex::ScriptBehaviourLayout>(image, "", "UIMiniMapHandler")
        .Field<&M::cars>("cars")
        .SerializedField<&M::marker>("marker")
        .SerializedField<&M::markerTrans>("markerTrans")
        .Field<&M::mapCorner_TL>("mapCorner_TL")
        .Field<&M::mapCorner_BR>("mapCorner_BR")
        .Field<&M::sceneCorner_TL>("sceneCorner_TL")
        .Field<&M::sceneCorner_BR>("sceneCorner_BR")
        .Field<&M::numOfPlayer>("numOfPlayer")
        .Field<&M::localPlayerMarked>("localPlayerMarked")
        .Field<&M::mapWidth>("mapWidth")
        .Field<&M::mapHeight>("mapHeight")
        .Field<&M::mapData>("mapData")
        .Message<&M::Awake>(Messages::Awake)
        .Message<&M::Start>(Messages::Start)
        .Message<&M::Update>(Messages::Update)
        .Method<&M::Initialise>("Initialise")
        .Method<&M::LinkCarToMiniMap>("LinkCarToMiniMap");
}

// Construct gives updateInterval its 0.5 when an instance is made. The field is not serialized, so
// no stored value replaces it.
void DefineFrameRate(Orvex::ManagedImage& image) {
    using F = HUDFPS;
    DefineClass<F, Orvex::ScriptBehaviourLayout>(image, "", "HUDFPS")
        .Constructor<&F::Construct>()
        .Field<&F::updateInterval>("updateInterval")
        .Field<&F::accum>("accum")
        .Field<&F::frames>("frames")
        .Field<&F::timeleft>("timeleft")
        .Field<&F::labelFps>("labelFps")
        .Message<&F::Start>(Messages::Start)
        .Message<&F::Update>(Messages::Update);
}

// All four fields are serialized because HudCameraFit only reads them: its widths, height and
// panels come from whoever lays out the object.
void DefineCameraFit(Orvex::ManagedImage& image) {
    using F = HudCameraFit;
    DefineClass<F, Orvex::ScriptBehaviourLayout>(image, "", "HudCameraFit")
        .SerializedField<&F::minimumWidth>("minimumWidth")
        .SerializedField<&F::minimumHeight>("minimumHeight")
        .SerializedField<&F::widePanels>("widePanels")
        .SerializedField<&F::widePanelWidths>("widePanelWidths")
        .Message<&F::Start>(Messages::Start)
        .Message<&F::Update>(Messages::Update);
}

void DefineRaceHudDisplayScripts(Orvex::ManagedImage& image) {
    DefineCountdown(image);
    DefineCameraFit(image);
    DefineMiniMap(image);
    // The handler's class comes from the shared interface code but is defined into this image, so
    // adding that component needs this assembly registered.
    DefineRequestErrorHandler(image);
    DefineFrameRate(image);
}

} // namespace

void RegisterRaceHudDisplayScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceHudDisplaysAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // Another registration may already have brought in the widget, data or link assembly, so each
    // is registered only while it is not open. All of them come before this image, whose classes
    // use their types.
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    if (domain->OpenAssembly(kDataAssemblyName) == nullptr)
        RegisterDataScripts();
    if (domain->OpenAssembly(Tovrel::Components::kNetAssemblyName) == nullptr)
        Tovrel::Components::RegisterNetScripts();
    domain->RegisterImage("Assembly-RaceHudDisplays", kRaceHudDisplaysAssemblyName, &DefineRaceHudDisplayScripts);
}

} // namespace Game
