/*
 * Tests when a DisplayLink calls its action, counted against two kinds of clock. A
 * ManualRefreshClock passes refreshes only when a test advances it, so the expected counts are
 * exact. A TimerRefreshClock refreshes through a RunLoop, so those tests turn the loop until the
 * calls arrive. Where an action needs its own link, it goes through a pointer that is filled in
 * before Start.
 */
#include "Platform/AppFramework/DisplayLink.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/TimerRefreshClock.h"
#include "Runtime/Testing/ReferenceTimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Orvex {
namespace {

TEST(DisplayLink, CallsOncePerFrameIntervalOfRefreshes) {
    struct Case {
        int interval;
        int refreshes;
        int expectedCalls;
    };
    // The call comes at the end of an interval: 13 refreshes at interval 2 give 6 calls with one
    // refresh left over, and 3 refreshes at interval 4 give none.
    const Case cases[] = {{1, 12, 12}, {2, 12, 6}, {2, 13, 6}, {3, 12, 4}, {4, 3, 0}};
    for (const Case& c : cases) {
        ManualRefreshClock clock;
        int calls = 0;
        DisplayLink link(clock, [&] { ++calls; });
        link.SetFrameInterval(c.interval);
        ASSERT_TRUE(link.Start());
        clock.Advance(c.refreshes);
        EXPECT_EQ(calls, c.expectedCalls) << "interval " << c.interval << ", refreshes " << c.refreshes;
    }
}

TEST(DisplayLink, PausedLinkIsNotCalledAndResumedLinkWaitsAWholeInterval) {
    ManualRefreshClock clock;
    int calls = 0;
    DisplayLink link(clock, [&] { ++calls; });
    link.SetFrameInterval(2);
    link.Start();
    clock.Advance(1);
    link.SetPaused(true);
    clock.Advance(10);
    EXPECT_EQ(calls, 0);
    // One refresh of the interval of 2 had passed before the pause. Were it still counted, the
    // first refresh after resuming would already call the action.
    link.SetPaused(false);
    clock.Advance(1);
    EXPECT_EQ(calls, 0);
    clock.Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST(DisplayLink, RefusesIntervalBelowOneAndKeepsTheOldOne) {
    ManualRefreshClock clock;
    DisplayLink link(clock, [] {});
    link.SetFrameInterval(3);
    link.SetFrameInterval(0);
    link.SetFrameInterval(-2);
    EXPECT_EQ(link.GetFrameInterval(), 3);
}

TEST(DisplayLink, InvalidatedLinkStopsFollowingTheClock) {
    ManualRefreshClock clock;
    int calls = 0;
    DisplayLink link(clock, [&] { ++calls; });
    link.Start();
    clock.Advance(2);
    link.Invalidate();
    // The link was this clock's one follower, so invalidating it also stops the clock.
    EXPECT_FALSE(clock.IsRunning());
    clock.Advance(2);
    EXPECT_EQ(calls, 2);
}

// A firing pauses the link and queues its frame on the main loop; the frame resumes the link. However
// many refreshes pass before the loop turns, at most one frame is pending.
TEST(DisplayLink, PausingUntilTheQueuedFrameRunsKeepsOneFramePending) {
    RunLoop loop;
    ManualRefreshClock clock;
    int pending = 0, maxPending = 0, frames = 0;
    DisplayLink* linkPointer = nullptr;
    DisplayLink link(clock, [&] {
        linkPointer->SetPaused(true);
        maxPending = std::max(maxPending, ++pending);
        loop.PostBlock([&] {
            --pending;
            ++frames;
            linkPointer->SetPaused(false);
        });
    });
    linkPointer = &link;
    link.SetFrameInterval(2);
    link.Start();

    clock.Advance(6); // a frame that takes three intervals
    // The link fires at refresh 2 and pauses itself, so refreshes 3 to 6 queue nothing.
    EXPECT_EQ(pending, 1);
    loop.RunUntilIdle();
    EXPECT_EQ(frames, 1);

    // Here the loop turns after every refresh, so the link is resumed in time: 8 refreshes at
    // interval 2 add 4 frames to the first one.
    for (int i = 0; i < 8; ++i) {
        clock.Advance(1);
        loop.RunUntilIdle();
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(maxPending, 1);
}

// This is a lower bound only, so a slow machine cannot fail it. The whole-number division gives
// 16666666 ns a period and 99999996 ns for six, slightly less than a tenth of a second.
TEST(DisplayLink, TimerClockNeverRefreshesFasterThanSixtyPerSecond) {
    RunLoop loop;
    TimerRefreshClock clock(loop);
    int calls = 0;
    DisplayLink link(clock, [&] { ++calls; });
    // Six periods of the clock's whole nanoseconds, armed before the clock starts.
    ReferenceTimer sixPeriods(std::chrono::nanoseconds(6 * (1000000000 / 60)));
    ASSERT_TRUE(link.Start());
    while (calls < 6)
        ASSERT_TRUE(loop.RunOneTurn(5000));
    EXPECT_TRUE(sixPeriods.HasRunOut());
}

TEST(DisplayLink, LinkInvalidatedByItsOwnActionGetsNoFurtherRefreshes) {
    RunLoop loop;
    TimerRefreshClock clock(loop);
    int calls = 0;
    DisplayLink* linkPointer = nullptr;
    DisplayLink link(clock, [&] {
        ++calls;
        linkPointer->Invalidate();
    });
    linkPointer = &link;
    ASSERT_TRUE(link.Start());
    while (calls == 0)
        ASSERT_TRUE(loop.RunOneTurn(5000));
    // With the link invalidated, the loop is expected to have nothing left to run.
    EXPECT_FALSE(loop.RunOneTurn(50));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Orvex
