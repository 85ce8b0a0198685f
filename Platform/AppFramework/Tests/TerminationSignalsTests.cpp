/*
 * Raises real SIGINT and SIGTERM in the test process and checks that a watcher turns them into a
 * call made by a run loop turn. Signals can also be held before a watcher exists and are then
 * passed to the one made later. Cases in which the process must die run in a child through
 * EXPECT_EXIT. The others end with the default handlers back in place, which later tests rely on.
 */
#include "Platform/AppFramework/TerminationSignals.h"

#include "Platform/AppFramework/GameControllers.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace Orvex {
namespace {

// Passing a null new action makes sigaction only report the installed handler, so asking changes
// nothing.
void (*CurrentHandler(int signal))(int) {
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignals, EachSignalBecomesOneCallOnTheLoopAndTheDefaultsReturnAfter) {
    for (int signal : {SIGINT, SIGTERM}) {
        RunLoop loop;
        int calls = 0;
        {
            const TerminationSignals signals(loop, [&calls] { ++calls; });
            ASSERT_TRUE(signals.IsInstalled());
            ASSERT_EQ(raise(signal), 0);
            // Nothing runs inside the handler; the loop's next turn makes the call.
            EXPECT_EQ(calls, 0);
            // The signal must already be pending for the loop, so the turn makes the call; the
            // zero-timeout turn below shows it is not made twice.
            EXPECT_TRUE(loop.RunOneTurn(1000));
            EXPECT_EQ(calls, 1) << signal;
            EXPECT_FALSE(loop.RunOneTurn(0));
        }
        EXPECT_EQ(CurrentHandler(signal), SIG_DFL) << signal;
    }
}

// The child must survive SIGINT and die of SIGTERM: death by the first signal, or reaching
// exit(0), would fail the predicate. The loop never gets a turn, so the second signal does not
// depend on it.
TEST(TerminationSignalsDeathTest, ASecondSignalEndsTheProcessAtOnceByThatSignal) {
    EXPECT_EXIT(
        {
            RunLoop loop;
            const TerminationSignals signals(loop, [] {});
            raise(SIGINT);
            raise(SIGTERM);
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationSignals, ASignalDuringStartUpIsHeldForTheWatcherMadeLater) {
    TerminationSignals::HoldUntilWatched();
    ASSERT_EQ(raise(SIGINT), 0);
    RunLoop loop;
    int calls = 0;
    {
        const TerminationSignals signals(loop, [&calls] { ++calls; });
        EXPECT_TRUE(loop.RunOneTurn(1000));
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(CurrentHandler(SIGINT), SIG_DFL);
}

TEST(TerminationSignalsDeathTest, AHeldSignalEndsTheProcessWhenNoWatcherWillCome) {
    EXPECT_EXIT(
        {
            TerminationSignals::HoldUntilWatched();
            raise(SIGTERM);
            TerminationSignals::StopHolding();
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationSignals, StartingTheWindowLibraryLeavesThemToTheProgram) {
    GameControllerFramework* framework = GameControllerFramework::Load();
    ASSERT_NE(framework, nullptr);
    EXPECT_EQ(CurrentHandler(SIGINT), SIG_DFL);
    EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
    // The caller owns what Load returns.
    delete framework;
}

} // namespace
} // namespace Orvex
