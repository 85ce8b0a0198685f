// The player program: brings the runtime up, reads its options, checks its allocators, reports
// memory, then runs the application shell over the bundle's data folder; when asked, it unloads
// the level before a given frame and ends after a number of frames.
//
//   Pipkar [-frames N] [-unloadlevel N] [-data folder] [-batchmode]
#include "Classes/OrvexMain.h"
#include "Classes/PlayerShellOperations.h"
#include "Classes/RuntimeSelfCheck.h"
#include "Classes/ShellPlatformServices.h"
#include "Game/DemoRenderLoop.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/EngineLoadingServices.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

// Mesa's shader compiler, the desktop's message bus and the X client keep what they allocate
// until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:libdbus\nleak:libxcb\n";
}

namespace {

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

// 0 when the option is absent.
long FrameOption(const char* name) {
    return Orvex::HasOption(name) ? ParseFrameCount(Orvex::GetFirstOptionValue(name)) : 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Orvex;
    RuntimeInitialize(true);
    StoreCommandLine(argc, argv);

    const long frames = FrameOption("frames");
    const long unloadFrame = FrameOption("unloadlevel");
    if (frames < 0 || unloadFrame < 0) {
        PrintfConsole("usage: %s [-frames N] [-unloadlevel N] [-data folder] [-batchmode]   (N: 0 to %ld; "
                      "0 frames runs until quit)\n",
                      argv[0], kMaximumFrames);
        return 2;
    }
    // The engine changes its current folder to the data folder: a relative one would then name
    // another place.
    if (HasOption("data"))
        SetDataFolderOverride(
            std::filesystem::absolute(GetFirstOptionValue("data")).lexically_normal().string());
    PrintfConsole("Run: %s, data folder: %s\n", IsInteractiveRun() ? "interactive" : "batch mode",
                  GetDataPath().c_str());

    if (!RunRuntimeSelfCheck())
        return 1;
    {
        TempString overview;
        GetMemoryManager().AppendMemoryOverview(overview);
        PrintfConsole("%s", overview.c_str());
    }
    static EngineLoadingServices loading;
    InstallModuleInterface<LoadingServices>(&loading);
    static ShellPlatformServices platform;
    InstallModuleInterface<PlatformServices>(&platform);
    static DemoRenderLoop renderLoop;
    InstallModuleInterface<RenderLoopServices>(&renderLoop);
    static PlayerShellOperations shell(frames, unloadFrame);
    SetShellOperations(&shell);
    return OrvexMain(argc, argv);
}
