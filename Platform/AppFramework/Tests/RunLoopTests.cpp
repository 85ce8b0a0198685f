#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Testing/ReferenceTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using std::chrono::milliseconds;

// A turn given this long to wait that has to sleep it out is a wait on a lost or stale wake-up: no
// busy machine makes a due timer or a queued block that late.
constexpr int kHangGuardMilliseconds = 20000;
constexpr milliseconds kHangGuard(kHangGuardMilliseconds / 2);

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

// The late timer's reference is armed before the timer, so it has run out by the timer's deadline;
// a busy machine may make the late timer due before the first turn, never run it early.
TEST(RunLoop, TimersRunByDeadlineThenBySchedulingOrder) {
    RunLoop loop;
    std::string order;
    ReferenceTimer lateDeadline(milliseconds(100));
    bool lateRanAtItsDeadline = false;
    loop.PerformAfterDelay(0.1, [&] {
        order += "late ";
        lateRanAtItsDeadline = lateDeadline.HasRunOut();
    });
    loop.PerformAfterDelay(0.0, [&] { order += "first "; });
    loop.PerformAfterDelay(-1.0, [&] { order += "second "; });
    EXPECT_TRUE(loop.RunOneTurn(0));
    EXPECT_EQ(order.substr(0, 13), "first second ");

    while (order.size() == 13)
        ASSERT_TRUE(loop.RunOneTurn(kHangGuardMilliseconds));
    EXPECT_EQ(order, "first second late ");
    EXPECT_TRUE(lateRanAtItsDeadline);
}

TEST(RunLoop, EachTimerWakesAWaitingTurnAtItsOwnDeadline) {
    // Scheduled latest first, so each new timer moves the earliest deadline sooner and each firing
    // moves it later; a wait left on a stale deadline would sleep until the far timer or for its
    // whole timeout, past the hang guard. Each timer notes whether its reference, armed before it,
    // had run out when it ran.
    RunLoop loop;
    std::string order;
    std::string early;
    ReferenceTimer hangGuard(kHangGuard);
    std::vector<std::unique_ptr<ReferenceTimer>> deadlines;
    for (const auto& [name, delay] :
         {std::pair{'z', kHangGuardMilliseconds}, std::pair{'a', 30}, std::pair{'b', 60}}) {
        deadlines.push_back(std::make_unique<ReferenceTimer>(milliseconds(delay)));
        loop.PerformAfterDelay(delay / 1000.0, [&, name = name, deadline = deadlines.back().get()] {
            order += name;
            if (!deadline->HasRunOut())
                early += name;
        });
    }
    while (order.size() < 2 && !hangGuard.HasRunOut())
        EXPECT_TRUE(loop.RunOneTurn(kHangGuardMilliseconds));
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(early, "");
    EXPECT_FALSE(hangGuard.HasRunOut()) << "a turn slept on a stale deadline";

    // With only the far timer left the wait runs its whole timeout.
    ReferenceTimer timeout(milliseconds(100));
    EXPECT_FALSE(loop.RunOneTurn(100));
    EXPECT_TRUE(timeout.HasRunOut());
    EXPECT_EQ(order, "ab");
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
        ReferenceTimer hangGuard(kHangGuard);
        EXPECT_TRUE(loop.RunOneTurn(kHangGuardMilliseconds));
        EXPECT_FALSE(hangGuard.HasRunOut()) << "the turn slept its whole timeout";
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
