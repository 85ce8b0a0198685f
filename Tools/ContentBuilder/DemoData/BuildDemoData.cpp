// The content builder program: writes the demo game's bundle data, or with -assetbundle the demo's
// asset bundle container.
//
//   OrvexBuildDemoData <bundle folder>
//   OrvexBuildDemoData -assetbundle <container file>
#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/EngineStartup.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Tools/ContentBuilder/DemoData/DemoData.h"

#include <cstring>

int main(int argc, char** argv) {
    using namespace Orvex;
    const bool assetBundle = argc == 3 && std::strcmp(argv[1], "-assetbundle") == 0;
    if (argc != 2 && !assetBundle) {
        PrintfConsole("usage: %s <bundle folder> | -assetbundle <container file>\n", argv[0]);
        return 2;
    }
    RuntimeInitialize(false);
    StartScriptingRuntime();
    RegisterEngineAssembly();
    RegisterGameScripts();
    RegisterAssetBundleClassUnlessRegistered();
    InitializeEngineNoGraphics();

    const bool written = assetBundle ? WriteDemoAssetBundle(argv[2]) : WriteDemoData(argv[1]);
    CleanupEngine();
    RuntimeCleanup();
    if (written && assetBundle)
        PrintfConsole("Demo asset bundle written to %s\n", argv[2]);
    else if (written)
        PrintfConsole("Demo data written to %s/Data\n", argv[1]);
    return written ? 0 : 1;
}
