// The program's entry: brings the runtime up, reads its options, checks its allocators, reports
// memory, runs the player-loop frames its command line asks for (60 by default) and exits.
//
//   Pipkar [-frames N] [-data folder] [-batchmode]
#include "Classes/DemoScene.h"
#include "Classes/FrameRunner.h"
#include "Classes/RuntimeSelfCheck.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/PlayerLoop/RuntimeStartup.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr long kDefaultFrames = 60;
constexpr long kMaximumFrames = 10000000;

// The frame count, or -1 when the text is not a whole number in range.
long ParseFrameCount(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long frames = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || frames < 0 || frames > kMaximumFrames)
        return -1;
    return frames;
}

long FramesFromCommandLine() {
    return Orvex::HasOption("frames") ? ParseFrameCount(Orvex::GetFirstOptionValue("frames"))
                                      : kDefaultFrames;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Orvex;
    RuntimeInitialize(false);
    StoreCommandLine(argc, argv);

    const long frames = FramesFromCommandLine();
    if (frames < 0) {
        PrintfConsole("usage: %s [-frames N] [-data folder] [-batchmode]   (N: 0 to %ld)\n", argv[0],
                      kMaximumFrames);
        RuntimeCleanup();
        return 2;
    }
    if (HasOption("data"))
        SetDataFolderOverride(GetFirstOptionValue("data"));
    StartScriptingRuntime();
    RegisterEngineAssembly();
    RegisterGameScripts();
    ScriptingSetDataDirectory((GetDataPath() + "/Managed").c_str());
    PrintfConsole("Run: %s, data folder: %s\n", IsInteractiveRun() ? "interactive" : "batch mode",
                  GetDataPath().c_str());

    bool healthy = RunRuntimeSelfCheck();
    {
        TempString overview;
        GetMemoryManager().AppendMemoryOverview(overview);
        PrintfConsole("%s", overview.c_str());
    }
    healthy = RunPlayerFrames(static_cast<int32_t>(frames)) && healthy;
    RuntimeCleanup();
    return healthy ? 0 : 1;
}
