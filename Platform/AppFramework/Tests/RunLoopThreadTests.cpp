#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Testing/BlockedThread.h"
#include "Runtime/Testing/ReferenceTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

TEST(RunLoopThreads, BlockPostedFromAnotherThreadWakesAWaitingTurn) {
    RunLoop loop;
    std::thread::id ranOn;
    const pid_t waiter = CurrentThreadID();
    std::thread poster([&] {
        // Posted once the turn is asleep in its wait, so that only the post can wake it.
        AwaitCondition([waiter] {
            const long call = BlockedSystemCall(waiter);
            return call == SYS_epoll_wait || call == SYS_epoll_pwait;
        });
        loop.PostBlock([&] { ranOn = std::this_thread::get_id(); });
    });
    EXPECT_TRUE(loop.RunOneTurn(10000));
    poster.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(RunLoopThreads, BlocksFromManyThreadsAllRunInEachThreadsOrder) {
    RunLoop loop;
    const int kThreads = 4, kBlocks = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i)
                loop.PostBlock([&, t, i] { seen[t].push_back(i); });
        });
    for (std::thread& poster : posters)
        poster.join();
    loop.RunUntilIdle();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kBlocks));
        for (int i = 0; i < kBlocks; ++i)
            EXPECT_EQ(seen[t][i], i);
    }
}

TEST(RunLoopThreads, BlocksPostedAsTheLoopBeginsToWaitAreNeverLeftWaiting) {
    // Each block is posted the moment the one before has run, so posts land on both sides of the
    // loop's decision to wait; one that neither woke the loop nor was seen queued stalls a turn.
    RunLoop loop;
    const int kRounds = 10000;
    std::atomic<int> ran{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        for (int i = 0; i < kRounds && !stop.load(); ++i) {
            loop.PostBlock([&] { ran.fetch_add(1); });
            while (ran.load() <= i && !stop.load())
                std::this_thread::yield();
        }
    });
    // A turn that sleeps out its whole timeout missed a block; no busy machine makes one that late.
    constexpr int kTimeoutMilliseconds = 10000;
    int stalls = 0;
    while (ran.load() < kRounds && stalls == 0) {
        ReferenceTimer timeout{std::chrono::milliseconds(kTimeoutMilliseconds)};
        loop.RunOneTurn(kTimeoutMilliseconds);
        if (timeout.HasRunOut())
            ++stalls;
    }
    stop.store(true);
    poster.join();
    EXPECT_EQ(stalls, 0);
    EXPECT_EQ(ran.load(), kRounds);
}

TEST(RunLoopThreads, TurnsThatNeverWaitRunEveryPostMadeBeforeTheyBegan) {
    // Such turns skip epoll on the posting threads' mark alone: a turn that begins after a post
    // returned, while its block has not run, and runs nothing, was left without the mark.
    RunLoop loop;
    const int kThreads = 4, kPosts = 5000;
    std::atomic<int> posted{0};
    std::atomic<int> ran{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) {
                if (i % 4 == 0)
                    loop.PerformAfterDelay(0.0, [&] { ran.fetch_add(1); });
                else
                    loop.PostBlock([&] { ran.fetch_add(1); });
                posted.fetch_add(1);
            }
            finished.fetch_add(1);
        });
    int missed = 0;
    while ((finished.load() < kThreads || ran.load() < posted.load()) && missed == 0) {
        const int postedBefore = posted.load();
        const int ranBefore = ran.load();
        loop.RunOneTurn(0);
        if (postedBefore > ranBefore && ran.load() == ranBefore)
            ++missed;
    }
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(ran.load(), kThreads * kPosts);
}

} // namespace
} // namespace Orvex
