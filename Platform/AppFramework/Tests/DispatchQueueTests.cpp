/*
 * Checks the dispatch queues by what their blocks leave behind: the order they ran in, the threads
 * they ran on and whether they overlapped. Blocks capture the tests' local variables by reference,
 * so each test must make sure that its blocks are done before those variables go. For queues it
 * creates, it relies on the destructor waiting for Async blocks; a delayed block is waited for
 * with a semaphore. The main queue differs in that its blocks run only when the test turns a run
 * loop.
 */
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/DispatchSemaphore.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Long enough never to pass on a loaded machine; only a fault waits it out.
constexpr double kHangGuardSeconds = 30.0;

TEST(DispatchQueue, ASerialQueueRunsOneBlockAtATimeInOrderAndIsWaitedForWhenItGoes) {
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> overlapping{0};
    {
        DispatchQueue queue("serial", DispatchQueue::Attribute::Serial);
        for (int i = 0; i < 50; ++i) {
            queue.Async([&, i] {
                // fetch_add answers the count before the addition, so anything but 0 means another
                // block is between its first and last line.
                if (running.fetch_add(1) != 0)
                    ++overlapping;
                // The vector has no lock: it relies on the queue running one block at a time, and
                // is read only after the queue is gone.
                order.push_back(i);
                running.fetch_sub(1);
            });
        }
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(overlapping.load(), 0);
}

TEST(DispatchQueue, AConcurrentQueueRunsBlocksAtOnce) {
    // Each block waits for the other: only blocks running together both finish.
    DispatchSemaphore firstStarted(0);
    // Both semaphores stand outside the queue's block, so they are still alive while the queue's
    // destructor waits for its blocks.
    DispatchSemaphore secondStarted(0);
    std::atomic<int> finished{0};
    {
        DispatchQueue queue("concurrent", DispatchQueue::Attribute::Concurrent);
        queue.Async([&] {
            firstStarted.Signal();
            // On a queue running one block at a time, this wait would run out, and only the second
            // block, finding its signal already given, would count: finished would be 1.
            if (secondStarted.Wait(kHangGuardSeconds))
                ++finished;
        });
        queue.Async([&] {
            secondStarted.Signal();
            if (firstStarted.Wait(kHangGuardSeconds))
                ++finished;
        });
    }
    EXPECT_EQ(finished.load(), 2);
}

TEST(DispatchQueue, SyncAndDelayedBlocksRunOnTheQueueTheyWereGiven) {
    DispatchQueue& background = DispatchQueue::GetGlobalQueue(DispatchQueue::Priority::Background);
    EXPECT_NE(&background, &DispatchQueue::GetGlobalQueue(DispatchQueue::Priority::Default));
    std::thread::id ranOn;
    // Sync returns once the block has run, so ranOn can be read on the next line without a lock.
    background.Sync([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_NE(ranOn, std::this_thread::get_id());

    DispatchSemaphore done(0);
    std::atomic<bool> ran{false};
    {
        DispatchQueue queue("delayed", DispatchQueue::Attribute::Serial);
        queue.After(0.01, [&] {
            ran = true;
            done.Signal();
        });
    }
    EXPECT_TRUE(done.Wait(kHangGuardSeconds)) << "the block outlives the queue object it was given to";
    EXPECT_TRUE(ran.load());
}

TEST(DispatchQueue, TheMainQueueRunsItsBlocksAsTurnsOfTheMainRunLoop) {
    DispatchQueue& main = DispatchQueue::GetMainQueue();
    // Dropped, not kept for later: if the block were held until a loop is set, its FAIL would fire
    // in the turns below.
    main.Async([] { FAIL() << "no loop is set: the block is dropped"; });
    RunLoop loop;
    DispatchQueue::SetMainRunLoop(&loop);
    std::vector<std::string> ran;
    std::thread poster([&] {
        main.Async([&] { ran.push_back("async"); });
        main.After(0.01, [&] { ran.push_back("after"); });
    });
    // After the join both blocks have been handed over, and the turns below run them on this
    // thread, so ran needs no lock.
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the loop turns";
    loop.RunOneTurn(static_cast<int>(kHangGuardSeconds * 1000));
    EXPECT_NE(std::find(ran.begin(), ran.end(), "async"), ran.end()) << "a block runs at the next turn";
    // Stops as soon as both blocks have run; the limit on turns keeps a lost block from looping
    // forever.
    for (int turn = 0; turn < 1000 && ran.size() < 2; ++turn)
        loop.RunOneTurn(static_cast<int>(kHangGuardSeconds * 1000));
    // The loop is a local object, so the main queue must let go of it before the test returns.
    DispatchQueue::SetMainRunLoop(nullptr);
    // The delayed block may fall due by the first turn on a loaded machine: then the two share it.
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"after", "async"}));
}

TEST(DispatchSemaphore, CountsSignalsAndGivesUpAfterItsTimeOut) {
    // Starts with one to take: the first wait takes it and the second finds none. Two signals then
    // allow exactly two waits, which shows that signals add up and are not merged into one.
    DispatchSemaphore semaphore(1);
    EXPECT_TRUE(semaphore.Wait(0.0));
    EXPECT_FALSE(semaphore.Wait(0.0));
    semaphore.Signal();
    semaphore.Signal();
    EXPECT_TRUE(semaphore.Wait(0.0));
    EXPECT_TRUE(semaphore.Wait());
    EXPECT_FALSE(semaphore.Wait(0.0));
}

} // namespace
} // namespace Orvex
