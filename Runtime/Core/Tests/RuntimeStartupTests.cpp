// Runs with a main of its own: the runtime is down when the tests start.
#include "Runtime/Core/RuntimeStartup.h"

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Orvex {
namespace {

// Counts shared by the callbacks and the first test, which expects them to start at zero.
int g_StartUps = 0;
int g_CleanUps = 0;
// Stays false in the test process, so the message appears only in the child process of the exit
// test.
bool g_ReportCleanUp = false;

void CountStartUp() {
    ++g_StartUps;
}

void CountCleanUp() {
    ++g_CleanUps;
    if (g_ReportCleanUp)
        std::fprintf(stderr, "runtime cleaned up\n");
}

// Registered during static initialization, before any test brings the runtime up.
RegisterRuntimeInitializeAndCleanup s_Counting(&CountStartUp, &CountCleanUp);

TEST(RuntimeStartup, BringsTheRuntimeUpAndDownOnceEach) {
    RuntimeCleanup();
    EXPECT_EQ(g_CleanUps, 0) << "not started";

    for (int cycle = 1; cycle <= 2; ++cycle) {
        RuntimeInitialize(false);
        RuntimeInitialize(false);
        EXPECT_EQ(g_StartUps, cycle);
        EXPECT_TRUE(Thread::IsMainThread());
        // Starts as true so that the check fails unless the other thread really stores false. The
        // join makes the value ready to read.
        bool otherThreadIsMain = true;
        std::thread([&] { otherThreadIsMain = Thread::IsMainThread(); }).join();
        EXPECT_FALSE(otherThreadIsMain);

        // Sets a folder so that the empty result after the cleanup proves something was cleared.
        SetCurrentDirectory("/tmp");
        RuntimeCleanup();
        RuntimeCleanup();
        EXPECT_EQ(g_CleanUps, cycle);
        EXPECT_EQ(GetCurrentDirectory(), "") << "the data folder is forgotten";
    }
}

TEST(RuntimeStartup, CleansUpAtProcessExitWhenAsked) {
    // The block runs in a child process, and the pattern is matched against its stderr, where
    // CountCleanUp writes.
    EXPECT_EXIT(
        {
            g_ReportCleanUp = true;
            RuntimeInitialize(true);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "runtime cleaned up");
}

} // namespace
} // namespace Orvex
