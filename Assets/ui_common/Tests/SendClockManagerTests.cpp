// Assets/ui_common/Tests/SendClockManagerTests.cpp
// The sand clock's chain of one-second cycles on the server clock: its read-out, its blink, its
// end, and a new start taking over from a chain still running.
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Assets/ui_common/Tests/ClockScene.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Game::UICommonTests {
namespace {

// Starts sand clocks with a chosen number of seconds left and checks the text, the red blinking
// and the moment of hiding. The start helper turns the seconds left into a closing time on the
// server clock and runs no frame itself, so a reading taken right after it shows what the
// coroutine wrote on being started. Running frames carries the clock through its cycles, while
// MoveClientClock changes the time left that a later cycle finds.
constexpr int kFramesPerSecond = ClockScene::kFramesPerSecond;

class SendClockTest : public testing::Test {
protected:
    SendClockManager* AddClock() {
        auto* clock = m_Scene.AddClock<SendClockManager>("SendClockManager");
        clock->labelHour = m_Scene.AddLabel(clock, "Hour");
        clock->labelMinute = m_Scene.AddLabel(clock, "Minute");
        return clock;
    }

    // Started on the screen's behaviour, as the screens start it.
    void Start(SendClockManager* clock, int64_t secondsLeft) {
        // The clock takes its closing time as a 32-bit number, so the 64-bit server time plus the
        // offset is narrowed here.
        const auto closeTime = static_cast<int32_t>(m_Scene.ServerNow() + secondsLeft);
        m_Scene.Screen().StartCoroutine(clock->StartSendClockAnimation(closeTime).ToManagedObject());
    }

    static std::string Shown(const SendClockManager* clock) {
        return TextOf(clock->labelHour) + " " + TextOf(clock->labelMinute);
    }

    // Whether either label went transparent in a second of frames.
    bool Flashes(const SendClockManager* clock) {
        // Takes the lower alpha of the two labels over the frames, so one dimmed label is enough
        // to count as a flash.
        float lowest = 1.0f;
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            m_Scene.RunFrame();
            lowest = std::min({lowest, clock->labelHour->color.a, clock->labelMinute->color.a});
        }
        return lowest < 0.5f;
    }

    ClockScene m_Scene;
};

TEST_F(SendClockTest, WritesWholeHoursAndTheMinutesWithinTheHourWithTheSpansSign) {
    struct Case {
        int64_t secondsLeft;
        const char* shown;
    };
    // Hours are not folded into days, so 91800 s reads 25h 30m. Negative spans are cut toward
    // zero: -30 s gives 0 minutes, and -90 s gives -1, not -2.
    const Case cases[] = {
        {2 * 3600, "2h 0m"},
        {25 * 3600 + 30 * 60, "25h 30m"},
        {-30, "0h 0m"},
        {-90, "0h -1m"},
    };
    for (const Case& c : cases) {
        // A fresh clock for each case, because the red blink of a short span would stay on a clock
        // that is used again.
        SendClockManager* clock = AddClock();
        Start(clock, c.secondsLeft);
        EXPECT_TRUE(IsShown(clock)) << c.secondsLeft;
        EXPECT_EQ(Shown(clock), c.shown) << c.secondsLeft;
    }
}

TEST_F(SendClockTest, BlinksRedBelowSixMinutesAndKeepsBlinkingWhenStartedAgain) {
    SendClockManager* early = AddClock();
    // 360 s is exactly six minutes and still counts as calm: no red and no tween component. One
    // second less starts the blink.
    Start(early, 360);
    EXPECT_FALSE(IsRed(early->labelHour));
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(early->labelHour).gameObject().GetComponent<TweenAlpha>(), nullptr);

    SendClockManager* late = AddClock();
    Start(late, 359);
    EXPECT_TRUE(IsRed(late->labelHour));
    EXPECT_TRUE(IsRed(late->labelMinute));
    EXPECT_TRUE(Flashes(late));

    // Three hours is far above the limit, so the red and the flashing seen now can only come from
    // the earlier start.
    Start(late, 3 * 3600);
    EXPECT_EQ(Shown(late), "3h 0m");
    EXPECT_TRUE(IsRed(late->labelHour));
    EXPECT_TRUE(Flashes(late)) << "a clock that once blinked keeps blinking";
}

TEST_F(SendClockTest, IsNotFinishedAtTheCloseTimeAndHidesOnceItHasPassed) {
    SendClockManager* clock = AddClock();
    Start(clock, 0);
    // Ten frames beyond one second take the chain past its first cycle. The client clock has not
    // moved, so the time left is still exactly 0.
    m_Scene.RunFrames(kFramesPerSecond + 10);
    EXPECT_TRUE(IsShown(clock)) << "a second cycle runs";
    EXPECT_EQ(Shown(clock), "0h 0m");
    // The time left becomes -1 s, but the clock notices only when a cycle ends, hence another
    // second of frames before the check.
    m_Scene.MoveClientClock(1);
    m_Scene.RunFrames(kFramesPerSecond);
    EXPECT_FALSE(IsShown(clock));
}

TEST_F(SendClockTest, ANewStartLeavesOneChainWritingTheLabels) {
    SendClockManager* clock = AddClock();
    Start(clock, 2 * 3600);
    // One and a half seconds leave the first chain in the middle of a cycle, so its next write
    // would fall between those of the new chain.
    m_Scene.RunFrames(kFramesPerSecond + kFramesPerSecond / 2);
    Start(clock, 25 * 3600 + 30 * 60);
    for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
        m_Scene.RunFrame();
        // Checked after every frame over three seconds, since an old chain still alive would bring
        // back "2h 0m" at some cycle. ASSERT stops at the first wrong frame.
        ASSERT_EQ(Shown(clock), "25h 30m") << "frame " << frame;
    }
    EXPECT_TRUE(IsShown(clock));
}

} // namespace
} // namespace Game::UICommonTests
