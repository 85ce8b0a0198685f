// The main program headless over the demo level without its session, which never quits: once the
// level runs, its resident memory stays where it was, however many frames follow.
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace Orvex {
namespace {

// The program's peak resident memory over a run of the frames, in kilobytes; 0 when the run failed.
long PeakResidentKilobytes(int frames, const std::string& home) {
    const std::string frameCount = std::to_string(frames);
    const pid_t program = fork();
    if (program == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        unsetenv("DISPLAY");
        setenv("HOME", home.c_str(), 1);
        // The sanitized program's quarantine would hold every freed block for a while: resident
        // memory would grow with what the frames free, not with what they keep.
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string sanitizer = std::string(options ? options : "") + ":quarantine_size_mb=0";
        setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
        execl(ORVEX_PLAYER_PROGRAM, ORVEX_PLAYER_PROGRAM, "-frames", frameCount.c_str(), "-batchmode", "-data",
              ORVEX_ENDLESS_DATA, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (program < 0)
        return 0;
    int status = 0;
    rusage usage{};
    if (wait4(program, &status, 0, &usage) != program || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return usage.ru_maxrss;
}

TEST(PlayerMemory, HeadlessFramesKeepResidentMemoryFlat) {
    TemporaryFolder home;
    const long afterSixty = PeakResidentKilobytes(60, home.Path());
    const long afterSixHundred = PeakResidentKilobytes(600, home.Path());
    ASSERT_GT(afterSixty, 0);
    ASSERT_GT(afterSixHundred, 0);
    // Frames whose commands the driver kept would add tens of megabytes by frame 600.
    EXPECT_LT(afterSixHundred - afterSixty, 8 * 1024)
        << "peak resident memory " << afterSixty << " KB at 60 frames, " << afterSixHundred << " KB at 600";
}

} // namespace
} // namespace Orvex
