#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unistd.h>

namespace Orvex {
namespace {

TEST(RunLoop, BlockQueuedByAHandlerWaitsForTheNextTurn) {
    RunLoop loop;
    std::string order;
    loop.PostBlock([&] {
        order += "a";
        loop.PostBlock([&] { order += "b"; });
    });
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(order, "a");
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(loop.RunOneTurn());
}

TEST(RunLoop, ZeroDelayPerformAndQueuedBlockBothWaitForTheHandlerThenTimerGoesFirst) {
    // Whatever order the handler schedules them in, the next turn runs the due timer, then the block.
    for (bool blockFirst : {true, false}) {
        RunLoop loop;
        std::string order;
        loop.PostBlock([&] {
            if (blockFirst)
                loop.PostBlock([&] { order += "block "; });
            loop.PerformAfterDelay(0.0, [&] { order += "perform "; });
            if (!blockFirst)
                loop.PostBlock([&] { order += "block "; });
            order += "handler-end ";
        });
        EXPECT_TRUE(loop.RunOneTurn());
        EXPECT_EQ(order, "handler-end ") << blockFirst;
        EXPECT_TRUE(loop.RunOneTurn());
        EXPECT_EQ(order, "handler-end perform block ") << blockFirst;
    }
}

TEST(RunLoop, TimersRunByDeadlineThenBySchedulingOrder) {
    RunLoop loop;
    std::string order;
    loop.PerformAfterDelay(0.1, [&] { order += "late "; });
    loop.PerformAfterDelay(0.0, [&] { order += "first "; });
    loop.PerformAfterDelay(-1.0, [&] { order += "second "; });
    EXPECT_EQ(loop.RunUntilIdle(), 1u);
    EXPECT_EQ(order, "first second ");

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(loop.RunOneTurn(5000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
    EXPECT_EQ(order, "first second late ");
}

TEST(RunLoop, EachTimerWakesAWaitingTurnAtItsOwnDeadline) {
    // Scheduled latest first, so each new timer moves the earliest deadline sooner and each firing
    // moves it later; a wait left on a stale deadline would sleep its whole timeout.
    RunLoop loop;
    std::string order;
    const auto start = std::chrono::steady_clock::now();
    loop.PerformAfterDelay(0.09, [&] { order += "c"; });
    loop.PerformAfterDelay(0.03, [&] { order += "a"; });
    loop.PerformAfterDelay(0.06, [&] { order += "b"; });
    for (const char* expected : {"a", "ab", "abc"}) {
        EXPECT_TRUE(loop.RunOneTurn(5000));
        EXPECT_EQ(order, expected);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(90));
    EXPECT_LT(elapsed, std::chrono::seconds(2));

    // With no timer left the wait runs its whole timeout.
    const auto idle = std::chrono::steady_clock::now();
    EXPECT_FALSE(loop.RunOneTurn(100));
    EXPECT_GE(std::chrono::steady_clock::now() - idle, std::chrono::milliseconds(90));
}

TEST(RunLoop, BlockPostedOnTheLoopsOwnThreadKeepsTheTurnFromWaiting) {
    // Neither a block posted between turns nor one posted by a handler wakes the loop's eventfd.
    RunLoop loop;
    int runs = 0;
    loop.PostBlock([&] {
        ++runs;
        loop.PostBlock([&] { ++runs; });
    });
    for (int expected : {1, 2}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(loop.RunOneTurn(5000));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(runs, expected);
    }
}

TEST(RunLoop, TimerScheduledByATimerWaitsForTheNextTurn) {
    RunLoop loop;
    int runs = 0;
    loop.PerformAfterDelay(0.0, [&] {
        ++runs;
        loop.PerformAfterDelay(0.0, [&] { ++runs; });
    });
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(runs, 2);
}

TEST(RunLoop, EventSourceRunsWhileItsDescriptorIsReadyAndStopsWhenRemoved) {
    RunLoop loop;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string received;
    ASSERT_TRUE(loop.AddEventSource(fds[0], [&] {
        char c;
        if (read(fds[0], &c, 1) == 1)
            received += c;
    }));
    EXPECT_FALSE(loop.AddEventSource(fds[0], [] {}));
    EXPECT_FALSE(loop.RunOneTurn());

    ASSERT_EQ(write(fds[1], "xy", 2), 2);
    EXPECT_EQ(loop.RunUntilIdle(), 2u);
    EXPECT_EQ(received, "xy");

    loop.RemoveEventSource(fds[0]);
    ASSERT_EQ(write(fds[1], "z", 1), 1);
    EXPECT_FALSE(loop.RunOneTurn());
    EXPECT_EQ(received, "xy");
    close(fds[0]);
    close(fds[1]);
}

TEST(RunLoop, SourceRemovedByAnEarlierHandlerOfTheTurnDoesNotRun) {
    RunLoop loop;
    int first[2], second[2];
    ASSERT_EQ(pipe(first), 0);
    ASSERT_EQ(pipe(second), 0);
    int runs = 0;
    // Whichever handler runs first removes the other.
    loop.AddEventSource(first[0], [&] {
        ++runs;
        loop.RemoveEventSource(second[0]);
    });
    loop.AddEventSource(second[0], [&] {
        ++runs;
        loop.RemoveEventSource(first[0]);
    });
    ASSERT_EQ(write(first[1], "x", 1), 1);
    ASSERT_EQ(write(second[1], "x", 1), 1);
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(runs, 1);
    for (int fd : {first[0], first[1], second[0], second[1]})
        close(fd);
}

} // namespace
} // namespace Orvex
