// Assets/kit/Tests/WaitTests.cpp
// The poll looks every 0.1 s of the game clock and ends on its condition or its time-out, counted
// in frames of the stepped clock.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/TestScripts.h"
#include "OrvexEngine/Api/Time.h"

#include <gtest/gtest.h>

namespace Game::KitTests {
namespace WaitTests {
namespace {

// Frames until the poller ended, at most the limit.
int FramesUntilEnded(KitScene& scene, Poller& poller, int limit, int readyAtFrame = -1) {
    for (int frame = 1; frame <= limit; ++frame) {
        if (frame == readyAtFrame)
            poller.ready = true;
        scene.RunFrame();
        if (poller.ends != 0)
            return frame;
    }
    return -1;
}

TEST(Poll, EndsAtTheFirstLookAfterItsConditionHolds) {
    KitScene scene;
    auto* poller = reinterpret_cast<Poller*>(scene.AddObject("Poller", {"Poller"}));
    poller->timeoutMs = -1;
    // Frames of 20 ms: the looks fall on every fifth frame after the first.
    const int frames = FramesUntilEnded(scene, *poller, 200, 12);
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 12 + 6);
}

TEST(Poll, TimesOutAfterItsMillisecondsOfGameTime) {
    struct Case {
        int32_t timeoutMs;
        int fewestFrames;
        int mostFrames;
    };
    // 0.1 s between looks: a time-out is noticed at the first look at or past it. A poll that ends
    // in its first step leaves its caller yielding null, which waits one frame.
    const Case cases[] = {{0, 2, 2}, {500, 25, 31}, {1000, 50, 56}};
    for (const Case& c : cases) {
        KitScene scene;
        auto* poller = reinterpret_cast<Poller*>(scene.AddObject("Poller", {"Poller"}));
        poller->timeoutMs = c.timeoutMs;
        const int frames = FramesUntilEnded(scene, *poller, 200);
        EXPECT_GE(frames, c.fewestFrames) << c.timeoutMs;
        EXPECT_LE(frames, c.mostFrames) << c.timeoutMs;
    }
}

// Started under its declared name, as a script's StartCoroutine("Tick", 0.1f): the engine's stop by
// that name ends it, and so does the kit's typed stop.
TEST(Coroutine, StartsAndStopsByTheMethodItself) {
    KitScene scene;
    auto* ticker = reinterpret_cast<Ticker*>(scene.AddObject("Ticker", {"Ticker"}));
    scene.RunFrame();
    ASSERT_NE(StartCoroutine<&Ticker::Tick>(*ticker, 0.1f), nullptr);
    EXPECT_EQ(ticker->ticks, 1) << "its first step runs at once";
    // 0.1 s of 20 ms frames between ticks.
    scene.RunFrames(11);
    EXPECT_EQ(ticker->ticks, 3);
    StopCoroutine<&Ticker::Tick>(*ticker);
    scene.RunFrames(20);
    EXPECT_EQ(ticker->ticks, 3);

    StartCoroutine<&Ticker::Tick>(*ticker, 0.1f);
    OrvexEngine::ScriptBehaviour(ticker).StopCoroutine("Tick");
    scene.RunFrames(20);
    EXPECT_EQ(ticker->ticks, 4);
}

TEST(SteppedClock, MovesTheEnginesTimeAndRefusesStepsPastAFrameDelta) {
    KitScene scene;
    scene.RunFrame();
    const float before = OrvexEngine::Time::time();
    scene.RunFrames(10);
    EXPECT_NEAR(OrvexEngine::Time::time() - before, 10 * KitScene::kFrameSeconds, 1e-4);
    EXPECT_FALSE(scene.GetClock().Step(SteppedClock::kMaximumStepSeconds));
    EXPECT_FALSE(scene.GetClock().Step(-0.01));
    EXPECT_TRUE(scene.GetClock().Step(0.1));
}

} // namespace
} // namespace WaitTests
} // namespace Game::KitTests
