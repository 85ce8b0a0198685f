// The program's entry: brings the runtime up, checks its allocators, reports memory, runs the
// number of player-loop frames its command line gives (60 by default) and exits.
#include "Classes/FrameRunner.h"
#include "Classes/RuntimeSelfCheck.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/PlayerLoop/RuntimeStartup.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr long kDefaultFrames = 60;
constexpr long kMaximumFrames = 10000000;

// The frame count, or -1 when the argument is not a whole number in range.
long ParseFrameCount(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long frames = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || frames < 0 || frames > kMaximumFrames)
        return -1;
    return frames;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Orvex;
    const long frames = argc > 1 ? ParseFrameCount(argv[1]) : kDefaultFrames;
    if (frames < 0) {
        PrintfConsole("usage: %s [frames]   (frames: 0 to %ld)\n", argv[0], kMaximumFrames);
        return 2;
    }

    RuntimeInitialize(false);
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
