#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

TEST(RunLoopThreads, BlockPostedFromAnotherThreadWakesAWaitingTurn) {
    RunLoop loop;
    std::thread::id ranOn;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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

} // namespace
} // namespace Orvex
