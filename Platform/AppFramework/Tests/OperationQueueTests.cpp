/*
 * Checks the two kinds of OperationQueue against a RunLoop that the test turns by hand. A
 * background queue runs operations on another thread and hands each completion to the loop, while
 * a main queue uses loop turns for both. Completions therefore run only when the test turns the
 * loop. In each test the loop is declared before the queue and so outlives it.
 */
#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

TEST(OperationQueue, BackgroundOperationsRunInOrderOffTheMainThreadAndCompleteOnTheMainLoop) {
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Background);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::atomic<bool> offMain{true};
    std::vector<int> completed;
    std::vector<std::thread::id> completedOn;
    for (int i = 0; i < 3; ++i)
        queue.AddOperation(
            [&, i] {
                offMain = offMain && std::this_thread::get_id() != mainThread;
                // The vector has no lock: operations run one after another, and the test reads it
                // only after waiting for them all.
                ran.push_back(i);
            },
            [&, i] {
                completed.push_back(i);
                completedOn.push_back(std::this_thread::get_id());
            });
    queue.WaitUntilAllOperationsAreFinished();
    // Only operations are counted; the three completions are still waiting in the loop at this
    // point.
    EXPECT_EQ(queue.GetOperationCount(), 0u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(completed.empty());

    loop.RunUntilIdle();
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : completedOn)
        EXPECT_EQ(id, mainThread);
}

TEST(OperationQueue, CompletionWakesAMainLoopWaitingForIt) {
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Background);
    bool completed = false;
    // The delay gives the loop time to be asleep already when the completion arrives, which is the
    // case under test.
    queue.AddOperation([] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); },
                       [&] { completed = true; });
    // A wait without a limit: a completion that never wakes the loop hangs the test, which the test
    // run's limit ends, and a slow machine cannot fail it.
    while (!completed)
        loop.RunOneTurn(-1);
}

TEST(OperationQueue, BackgroundQueueFinishesItsOperationsBeforeItGoes) {
    RunLoop loop;
    std::atomic<int> ran{0};
    {
        // The inner scope ends the queue's life before the count is read. Its destructor must wait
        // for all 50 operations, not just the one running.
        OperationQueue queue(loop, OperationQueue::Kind::Background);
        for (int i = 0; i < 50; ++i)
            queue.AddOperation([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 50);
}

TEST(OperationQueue, MainQueueRunsOperationsInLoopTurnsAndCompletionsInTheTurnAfter) {
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Main);
    std::string order;
    queue.AddOperation([&] { order += "op1 "; }, [&] { order += "done1 "; });
    queue.AddOperation([&] { order += "op2 "; });
    EXPECT_EQ(order, "");
    EXPECT_EQ(queue.GetOperationCount(), 2u);
    // One turn takes both queued operations. The completion of the first is queued during that
    // turn, so it has to wait for the next one.
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(order, "op1 op2 ");
    EXPECT_EQ(queue.GetOperationCount(), 0u);
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(order, "op1 op2 done1 ");
}

TEST(OperationQueue, MainQueueOperationsQueuedBeforeTheQueueWentAreDropped) {
    RunLoop loop;
    bool ran = false;
    {
        // Unlike a background queue, a main queue does not finish its work when destroyed. The
        // loop turned afterwards must not run the operation, whose queue no longer exists.
        OperationQueue queue(loop, OperationQueue::Kind::Main);
        queue.AddOperation([&] { ran = true; });
    }
    loop.RunUntilIdle();
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace Orvex
