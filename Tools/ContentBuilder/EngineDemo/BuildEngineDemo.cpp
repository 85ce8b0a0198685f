// The engine's demo content: with -demo the engine's demo bundle (with -endless one whose level
// never quits), with -assetbundle the demo's asset bundle container, with -cubes a level file of
// the demo level's cubes alone, with -scenery one of its scenery alone, with -uiscreen the widget
// kit's test screen as an asset bundle container, or with -shadertexts the shader texts the
// built-in resources store, one file each. A run in which what it runs of scripts logs an error or
// exception exits 1, naming the first.
//
//   OrvexBuildEngineDemo -demo <bundle folder>
//   OrvexBuildEngineDemo -endless <bundle folder>
//   OrvexBuildEngineDemo -assetbundle <container file>
//   OrvexBuildEngineDemo -cubes <level file>
//   OrvexBuildEngineDemo -scenery <level file>
//   OrvexBuildEngineDemo -uiscreen <container file>
//   OrvexBuildEngineDemo -shadertexts <folder>
#include "Runtime/Core/Utilities/Log.h"
#include "Tools/ContentBuilder/EngineDemo/BuilderRuntime.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/EngineDemo/CubesLevel.h"
#include "Tools/ContentBuilder/EngineDemo/DemoData.h"
#include "Tools/ContentBuilder/EngineDemo/SceneryLevel.h"
#include "Tools/ContentBuilder/EngineDemo/UITestScreen.h"
#include "Tools/ContentBuilder/LogFailureWatch.h"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
    using namespace Orvex;
    const bool assetBundle = argc == 3 && std::strcmp(argv[1], "-assetbundle") == 0;
    const bool cubes = argc == 3 && std::strcmp(argv[1], "-cubes") == 0;
    const bool scenery = argc == 3 && std::strcmp(argv[1], "-scenery") == 0;
    const bool uiScreen = argc == 3 && std::strcmp(argv[1], "-uiscreen") == 0;
    const bool endless = argc == 3 && std::strcmp(argv[1], "-endless") == 0;
    const bool demo = argc == 3 && std::strcmp(argv[1], "-demo") == 0;
    if (argc == 3 && std::strcmp(argv[1], "-shadertexts") == 0)
        return WriteShaderTexts(argv[2]) ? 0 : 1;
    if (!assetBundle && !cubes && !scenery && !uiScreen && !endless && !demo) {
        PrintfConsole("usage: %s -demo <bundle folder> | -endless <bundle folder> | -assetbundle <container file> | "
                      "-cubes <level file> | -scenery <level file> | -uiscreen <container file> | "
                      "-shadertexts <folder>\n",
                      argv[0]);
        return 2;
    }
    bool written = false;
    {
        const BuilderRuntime runtime;
        // The objects are authored, not played; what their scripts still run must not fail.
        const LogFailureWatch watch;
        written = assetBundle ? WriteDemoAssetBundle(argv[2])
                  : cubes     ? WriteCubesLevel(argv[2])
                  : scenery   ? WriteSceneryLevel(argv[2])
                  : uiScreen  ? WriteUITestScreen(argv[2])
                  : endless   ? WriteDemoData(argv[2], DemoSession::Endless)
                              : WriteDemoData(argv[2]);
        const std::string step = std::string(argv[0]) + " " + argv[1];
        written = watch.Passed(step.c_str()) && written;
    }
    if (written && assetBundle)
        PrintfConsole("Demo asset bundle written to %s\n", argv[2]);
    else if (written && cubes)
        PrintfConsole("Demo cubes written to %s\n", argv[2]);
    else if (written && scenery)
        PrintfConsole("Demo scenery written to %s\n", argv[2]);
    else if (written && uiScreen)
        PrintfConsole("UI test screen written to %s\n", argv[2]);
    else if (written)
        PrintfConsole("Demo data written to %s/Data\n", argv[2]);
    return written ? 0 : 1;
}
