// The player program: brings the runtime up, reads its options, checks its allocators, reports
// memory, then runs the application shell over the bundle's data folder, for a number of frames
// when asked.
//
//   Pipkar [-frames N] [-data folder] [-batchmode]
#include "Classes/OrvexMain.h"
#include "Classes/PlayerShellOperations.h"
#include "Classes/RuntimeSelfCheck.h"
#include "Classes/ShellPlatformServices.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/EngineLoadingServices.h"
#include "Runtime/ObjectModel/PlayerLoop/RuntimeStartup.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

// Mesa's shader compiler keeps what it allocates until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n";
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

} // namespace

int main(int argc, char** argv) {
    using namespace Orvex;
    RuntimeInitialize(true);
    StoreCommandLine(argc, argv);

    const long frames = HasOption("frames") ? ParseFrameCount(GetFirstOptionValue("frames")) : 0;
    if (frames < 0) {
        PrintfConsole("usage: %s [-frames N] [-data folder] [-batchmode]   (N: 0 to %ld, 0 runs until quit)\n",
                      argv[0], kMaximumFrames);
        return 2;
    }
    // The engine changes its current folder to the data folder: a relative one would then name
    // another place.
    if (HasOption("data"))
        SetDataFolderOverride(std::filesystem::absolute(GetFirstOptionValue("data")).lexically_normal().string());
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
    SetLoadingServices(&loading);
    static ShellPlatformServices platform;
    SetPlatformServices(&platform);
    static PlayerShellOperations shell(frames);
    SetShellOperations(&shell);
    return OrvexMain(argc, argv);
}
