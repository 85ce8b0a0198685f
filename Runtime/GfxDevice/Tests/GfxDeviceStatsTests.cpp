#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

double g_Now = 0.0;
double FakeClock() {
    return g_Now;
}

class ClockFixture : public testing::Test {
protected:
    void SetUp() override {
        g_Now = 100.0;
        SetMonotonicClockSource(&FakeClock);
    }
    void TearDown() override { SetMonotonicClockSource(nullptr); }

    void RunFrame(GfxDeviceStats& stats, double seconds) {
        stats.BeginFrameTimer();
        g_Now += seconds;
        stats.EndClientFrameTimer();
    }
};

TEST(GfxDeviceStats, ScreenMemoryFollowsTheBuffersAndSamples) {
    EXPECT_EQ(GfxDeviceStats().GetScreen().memoryBytes, 49152);
    struct Case {
        int32_t width, height, back, front, depth, antiAliasing, expected;
    };
    const Case cases[] = {
        {1024, 768, -1, -1, -1, -1, 9437184},
        {100, 50, 4, 4, 4, 4, 100 * 50 * (4 + 4 * 8)},
        {100, 50, 4, 2, 0, 1, 100 * 50 * (2 + 4)},
        {100, 50, 4, 2, 0, 0, 100 * 50 * (2 + 4)},
    };
    for (const Case& c : cases) {
        GfxDeviceStats stats;
        stats.SetScreenParams(c.width, c.height, c.back, c.front, c.depth, c.antiAliasing);
        EXPECT_EQ(stats.GetScreen().memoryBytes, c.expected) << c.width << "x" << c.height;
    }
    GfxDeviceStats kept;
    kept.SetScreenParams(1024, 768, -1, -1, -1, -1);
    EXPECT_EQ(kept.GetScreen().backBytesPerPixel, 4);
    EXPECT_EQ(kept.GetScreen().antiAliasing, 0);
}

TEST_F(ClockFixture, ResetCountersKeepsTheFrameTimes) {
    GfxDeviceStats stats;
    RunFrame(stats, 0.25);
    stats.AddDrawCall(5, 9);
    stats.ResetCounters();
    EXPECT_EQ(stats.GetDraw().calls, 0u);
    EXPECT_FLOAT_EQ(stats.GetFrameTime(), 0.25f);
    stats.ResetStateCounters();
    EXPECT_FLOAT_EQ(stats.GetFrameTime(), 0.0f);
}

TEST_F(ClockFixture, RestoreGivesBackExactlyWhatWasSaved) {
    GfxDeviceNull device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.AddDrawCall(2, 6);
    stats.AddBatch(3, 4, 12);
    stats.AddDrawTicks(700);
    stats.AddBatchTicks(300);
    stats.GetState().shadowCasters = 5;
    RunFrame(stats, 0.5);
    device.SaveStats();

    stats.AddDrawCall(10, 30);
    stats.AddBatchTicks(5);
    stats.GetState().shadowCasters = 9;
    RunFrame(stats, 0.5);
    device.RestoreStats();

    const GfxDeviceStats::DrawStats& draw = stats.GetDraw();
    EXPECT_EQ(draw.calls, 1u);
    EXPECT_EQ(draw.triangles, 2u);
    EXPECT_EQ(draw.trianglesSecond, 2u);
    EXPECT_EQ(draw.vertices, 6u);
    EXPECT_EQ(draw.batches, 1u);
    EXPECT_EQ(draw.batchedCalls, 3u);
    EXPECT_EQ(draw.drawTicks, 700u);
    EXPECT_EQ(draw.batchTicks, 300u);
    EXPECT_EQ(stats.GetState().shadowCasters, 5u);
    EXPECT_FLOAT_EQ(stats.GetFrameTime(), 0.5f);
}

TEST(GfxDeviceStats, PrimitiveCountsFollowTheTopology) {
    struct Case {
        uint32_t count;
        GfxPrimitiveType topology;
        uint32_t expected;
    };
    const Case cases[] = {
        {6, kPrimitiveTriangles, 2},
        {6, kPrimitiveTriangleStrip, 4},
        {8, kPrimitiveQuads, 4},
        {5, kPrimitivePoints, 5},
        {7, kPrimitiveLines, 3},
        {4, kPrimitiveLineStrip, 3},
        // Too few indices to make a strip count nothing rather than wrap.
        {1, kPrimitiveTriangleStrip, 0},
        {0, kPrimitiveTriangleStrip, 0},
        {0, kPrimitiveLineStrip, 0},
        {6, static_cast<GfxPrimitiveType>(9), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrimitiveCount(c.count, c.topology), c.expected) << c.count << " of " << c.topology;
}

} // namespace
} // namespace Orvex
