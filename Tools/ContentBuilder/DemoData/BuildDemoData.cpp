// The content builder program: writes the game's bundle data, with -demo the engine's demo bundle
// (with -endless one whose level never quits), with -assetbundle the demo's asset bundle container,
// with -cubes a level file of the demo level's cubes alone, with -scenery one of its scenery alone,
// with -uiscreen the widget kit's test screen as an asset bundle container, with -startup the start-up bundles, the crew portraits and
// their list the asset host serves (listing the track bundles given too), or with -shadertexts the
// shader texts it stores, one file each. With a served folder the game's data comes with the race track's served
// bundle. A run in which what it runs of scripts logs an error or exception exits 1, naming the first.
//
//   OrvexBuildDemoData <bundle folder> [<served folder>]
//   OrvexBuildDemoData -demo <bundle folder>
//   OrvexBuildDemoData -endless <bundle folder>
//   OrvexBuildDemoData -assetbundle <container file>
//   OrvexBuildDemoData -cubes <level file>
//   OrvexBuildDemoData -scenery <level file>
//   OrvexBuildDemoData -uiscreen <container file>
//   OrvexBuildDemoData -startup <served folder> [<track bundle>...]
//   OrvexBuildDemoData -shadertexts <folder>
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race_hud/RaceHudDisplayScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/EngineStartup.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/AnimationCurveBindings.h"
#include "Runtime/ScriptBindings/GUIStyleBindings.h"
#include "Runtime/ScriptBindings/ScriptableObjectBindings.h"
#include "Runtime/UI/Controls/UIControls.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/UIGraphics.h"
#include "Tools/ContentBuilder/DemoData/BuiltinResources.h"
#include "Tools/ContentBuilder/DemoData/CubesLevel.h"
#include "Tools/ContentBuilder/DemoData/DemoData.h"
#include "Tools/ContentBuilder/DemoData/GameData.h"
#include "Tools/ContentBuilder/DemoData/SceneryLevel.h"
#include "Tools/ContentBuilder/DemoData/StartupBundles.h"
#include "Tools/ContentBuilder/DemoData/UITestScreen.h"
#include "Tools/ContentBuilder/LogFailureWatch.h"

#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace Orvex;
    const bool assetBundle = argc == 3 && std::strcmp(argv[1], "-assetbundle") == 0;
    const bool cubes = argc == 3 && std::strcmp(argv[1], "-cubes") == 0;
    const bool scenery = argc == 3 && std::strcmp(argv[1], "-scenery") == 0;
    const bool uiScreen = argc == 3 && std::strcmp(argv[1], "-uiscreen") == 0;
    const bool endless = argc == 3 && std::strcmp(argv[1], "-endless") == 0;
    const bool demo = argc == 3 && std::strcmp(argv[1], "-demo") == 0;
    const bool startup = argc >= 3 && std::strcmp(argv[1], "-startup") == 0;
    const bool gameData = (argc == 2 || argc == 3) && argv[1][0] != '-';
    if (argc == 3 && std::strcmp(argv[1], "-shadertexts") == 0)
        return WriteShaderTexts(argv[2]) ? 0 : 1;
    if (!gameData && !assetBundle && !cubes && !scenery && !uiScreen && !endless && !demo && !startup) {
        PrintfConsole("usage: %s <bundle folder> [<served folder>] | -demo <bundle folder> | -endless <bundle folder> | "
                      "-assetbundle <container file> | "
                      "-cubes <level file> | -scenery <level file> | -uiscreen <container file> | -startup <served folder> [<track bundle>...] | "
                      "-shadertexts <folder>\n",
                      argv[0]);
        return 2;
    }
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

    bool written = false;
    {
        // The objects are authored, not played; what their scripts still run must not fail.
        const LogFailureWatch watch;
        written = assetBundle ? WriteDemoAssetBundle(argv[2])
                  : cubes     ? WriteCubesLevel(argv[2])
                  : scenery   ? WriteSceneryLevel(argv[2])
                  : uiScreen  ? WriteUITestScreen(argv[2])
                  : endless   ? WriteDemoData(argv[2], DemoSession::Endless)
                  : demo      ? WriteDemoData(argv[2])
                  : startup   ? WriteStartupBundles(argv[2], std::vector<std::string>(argv + 3, argv + argc))
                              : WriteGameData(argv[1], argc == 3 ? argv[2] : "");
        const std::string step = std::string(argv[0]) + " " + argv[1];
        written = watch.Passed(step.c_str()) && written;
    }
    CleanupEngine();
    // Nothing runs managed code after this: the records the written scripts' wrappers hold go back.
    ManagedHeap::FinalizeAll();
    RuntimeCleanup();
    if (written && assetBundle)
        PrintfConsole("Demo asset bundle written to %s\n", argv[2]);
    else if (written && cubes)
        PrintfConsole("Demo cubes written to %s\n", argv[2]);
    else if (written && scenery)
        PrintfConsole("Demo scenery written to %s\n", argv[2]);
    else if (written && uiScreen)
        PrintfConsole("UI test screen written to %s\n", argv[2]);
    else if (written && startup)
        PrintfConsole("Start-up bundles written to %s\n", argv[2]);
    else if (written && gameData)
        PrintfConsole("Game data written to %s/Data\n", argv[1]);
    else if (written)
        PrintfConsole("Demo data written to %s/Data\n", argv[2]);
    return written ? 0 : 1;
}
