/*
 * Runs a real sampler thread against a background queue and compares what the handler collected
 * with what the source gave. The fixture records samples and handler threads under its own mutex;
 * a test sets the interval, starts, polls until enough samples have come and then looks at a copy
 * of them.
 */
#include "Platform/Motion/MotionManager.h"

#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

class MotionManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The order matters: once the sampler has stopped nothing new is queued, so the wait
        // drains the last handlers before the members they write to are destroyed. The source is
        // static and would otherwise carry over into the next test.
        m_Manager.StopAccelerometerUpdates();
        m_Queue.WaitUntilAllOperationsAreFinished();
        MotionManager::SetAccelerometerSource({});
    }

    // Samples handed to the handler so far.
    std::vector<AccelerometerData> Received() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Received;
    }
    bool WaitForSamples(size_t count) {
        // Gives up after 2000 sleeps of at least 1 ms, so a sampler that delivers nothing fails
        // the test instead of hanging it.
        for (int i = 0; i < 2000 && Received().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Received().size() >= count;
    }
    void Start() {
        m_Manager.StartAccelerometerUpdates(m_Queue, [this](const AccelerometerData* data) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Received.push_back(*data);
            m_HandlerThreads.push_back(std::this_thread::get_id());
        });
    }

    RunLoop m_Loop;
    OperationQueue m_Queue{m_Loop, OperationQueue::Kind::Background};
    MotionManager m_Manager;
    std::mutex m_Mutex;
    std::vector<AccelerometerData> m_Received;
    std::vector<std::thread::id> m_HandlerThreads;
};

TEST_F(MotionManagerTest, SamplesTheSourceAtTheIntervalOnTheQueue) {
    std::atomic<int> reads{0};
    MotionManager::SetAccelerometerSource([&reads] {
        const int n = ++reads;
        return MotionManager::Acceleration{0.1 * n, 0.2, 0.3};
    });
    m_Manager.SetAccelerometerUpdateInterval(0.002);
    Start();
    EXPECT_TRUE(m_Manager.IsAccelerometerActive());
    ASSERT_TRUE(WaitForSamples(3));
    m_Manager.StopAccelerometerUpdates();
    m_Queue.WaitUntilAllOperationsAreFinished();
    EXPECT_FALSE(m_Manager.IsAccelerometerActive());

    const std::vector<AccelerometerData> samples = Received();
    // Holds only because the sampler was joined and the queue drained first: each read of the
    // source queues one sample.
    ASSERT_EQ(samples.size(), static_cast<size_t>(reads.load()));
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_DOUBLE_EQ(samples[i].x, 0.1 * static_cast<double>(i + 1));
        EXPECT_DOUBLE_EQ(samples[i].y, 0.2);
        if (i > 0) {
            // The sampler stamps a sample and then waits a whole interval before the next, so a
            // gap can be longer than 2 ms but not shorter.
            EXPECT_GE(samples[i].timestamp - samples[i - 1].timestamp, 0.002);
        }
    }
    // Every sample reaches the handler on the queue's one worker.
    for (const std::thread::id id : m_HandlerThreads)
        EXPECT_EQ(id, m_HandlerThreads.front());
    EXPECT_NE(m_HandlerThreads.front(), std::this_thread::get_id());
}

TEST_F(MotionManagerTest, ReadsADeviceAtRestWithoutASource) {
    m_Manager.SetAccelerometerUpdateInterval(0.001);
    Start();
    ASSERT_TRUE(WaitForSamples(1));
    const AccelerometerData first = Received().front();
    EXPECT_EQ(first.x, 0.0);
    EXPECT_EQ(first.y, 0.0);
    EXPECT_EQ(first.z, -1.0);
}

} // namespace
} // namespace Orvex
