#include "Runtime/Core/Math/FloatToHalfConverter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Nothing else in this program converts first, so the threads race to build the tables.
TEST(FloatToHalfConverterThreads, FirstConversionsFromManyThreadsAgree) {
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (!go.load())
                std::this_thread::yield();
            if (FloatToHalfConverter::Convert(1.0f) != 0x3C00 || FloatToHalfConverter::Convert(-2.0f) != 0xC000)
                wrong.fetch_add(1);
        });
    }
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace Orvex
