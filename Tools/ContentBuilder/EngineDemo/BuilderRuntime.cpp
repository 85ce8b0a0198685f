#include "Tools/ContentBuilder/EngineDemo/BuilderRuntime.h"

#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Loading/EngineStartup.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/AnimationCurveBindings.h"
#include "Runtime/ScriptBindings/GUIStyleBindings.h"
#include "Runtime/ScriptBindings/ScriptableObjectBindings.h"
#include "Runtime/UI/Controls/UIControls.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/UIGraphics.h"

namespace Orvex {

BuilderRuntime::BuilderRuntime() {
    RuntimeInitialize(false);
    // The GUI's default skin is a script object built from styles.
    InstallScriptableObjectInternalCalls();
    InstallGUIStyleInternalCalls();
    // A script's curve field, unset until written, is written from the empty curve its constructor makes.
    InstallAnimationCurveInternalCalls();
    StartScriptingRuntime();
    RegisterEngineAssembly();
    RegisterGameScripts();
    // The canvas level's controls are the UI library's classes.
    OrvexEngine::UI::RegisterUIGraphics();
    OrvexEngine::UI::RegisterUIControls();
    OrvexEngine::UI::RegisterUIAssembly();
    Tovrel::Components::RegisterNetScripts();
    Game::RegisterStartupScripts();
    Game::RegisterRaceControlScripts();
    Game::RegisterRaceTrackScripts();
    Game::RegisterRaceHudDisplayScripts();
    RegisterAssetBundleClassUnlessRegistered();
    InitializeEngineNoGraphics();
}

BuilderRuntime::~BuilderRuntime() {
    CleanupEngine();
    // Nothing runs managed code after this: the records the written scripts' wrappers hold go back.
    ManagedHeap::FinalizeAll();
    RuntimeCleanup();
}

} // namespace Orvex
