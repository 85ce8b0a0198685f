#include "Runtime/Input/AccelerationList.h"
#include "Runtime/Input/TouchInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orvex {
namespace {

// The sensor's thread reads the input frame while the main thread starts frames over: run under
// ThreadSanitizer.
TEST(AccelerationListConcurrencyTest, SamplesReadTheInputFrameWhileTheMainThreadMovesIt) {
    std::atomic<bool> done{false};
    std::thread sensor([&done] {
        double timestamp = 1.0;
        while (!done.load())
            AddAccelerationSample(Vector3f(0.0f, 0.0f, -1.0f), timestamp += 0.01);
    });
    for (int i = 0; i < 200; ++i)
        GetTouchInput().Initialize();
    done.store(true);
    sensor.join();
    ClearAccelerationList();
    EXPECT_TRUE(GetAccelerationList().GetSamples().empty());
}

} // namespace
} // namespace Orvex
