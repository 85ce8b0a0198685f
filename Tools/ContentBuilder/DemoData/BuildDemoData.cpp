// The content builder program: writes the demo game's bundle data.
//
//   OrvexBuildDemoData <bundle folder>
#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/EngineStartup.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Tools/ContentBuilder/DemoData/DemoData.h"

int main(int argc, char** argv) {
    using namespace Orvex;
    if (argc != 2) {
        PrintfConsole("usage: %s <bundle folder>\n", argv[0]);
        return 2;
    }
    RuntimeInitialize(false);
    StartScriptingRuntime();
    RegisterEngineAssembly();
    RegisterGameScripts();
    InitializeEngineNoGraphics();

    const bool written = WriteDemoData(argv[1]);
    CleanupEngine();
    RuntimeCleanup();
    if (written)
        PrintfConsole("Demo data written to %s/Data\n", argv[1]);
    return written ? 0 : 1;
}
