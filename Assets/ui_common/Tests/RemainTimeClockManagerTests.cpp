// Assets/ui_common/Tests/RemainTimeClockManagerTests.cpp
// The remaining-time clock counted down on the server clock, its end phase, its close and its
// restart, read from its labels frame by frame.
#include "Assets/kit/Delegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Assets/ui_common/Tests/ClockScene.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Game::UICommonTests {
namespace {

// Drives a countdown clock in a test scene and judges it by its label texts, colours and
// visibility. The fixture builds the clock with or without a seconds label, and its start helpers
// hand the clock's coroutine to the screen's behaviour and run one frame, so a test can read the
// labels straight away. Frames run on their own let a blink play while the time left stands still;
// Pass and MoveClientClock bring the time left down. Close events are counted in g_Closes, which
// outlives a single fixture.
int g_Closes = 0;

class RemainClockTest : public testing::Test {
protected:
    explicit RemainClockTest(bool withSeconds = true) {
        // The counter is shared by the tests of this process while the fixture is built anew for
        // each one, so without this reset a close counted in one test would show up in the next.
        g_Closes = 0;
        m_Clock = m_Scene.AddClock<RemainTimeClockManager>("RemainTimeClockManager");
        m_Clock->labelHour = m_Scene.AddLabel(m_Clock, "Hour");
        m_Clock->colone1 = m_Scene.AddLabel(m_Clock, "Colon1");
        m_Clock->labelMinute = m_Scene.AddLabel(m_Clock, "Minute");
        // Leaving out the seconds label also changes the format: the same 3725 s reads "01 02 05"
        // with it and "1h 2m" without.
        if (withSeconds) {
            m_Clock->colone2 = m_Scene.AddLabel(m_Clock, "Colon2");
            m_Clock->labelSec = m_Scene.AddLabel(m_Clock, "Sec");
        }
        m_Clock->add_closeTimeEvent(MakeDelegate<CloseTimeEvent>([] { ++g_Closes; }));
    }

    // Started as the screens start it, on their own behaviour, and run to the first tick.
    void StartRemain(int32_t seconds, bool onlyRed = false) {
        m_Scene.Screen().StartCoroutine(m_Clock->StartRemainClockAnimation(seconds, onlyRed).ToManagedObject());
        m_Scene.RunFrame();
    }
    void StartClose(int64_t time) {
        m_Scene.Screen().StartCoroutine(m_Clock->StartCloseClockAnimation(time, false).ToManagedObject());
        m_Scene.RunFrame();
    }

    std::string Shown() const {
        std::string shown = TextOf(m_Clock->labelHour) + " " + TextOf(m_Clock->labelMinute);
        // A clock built without seconds has a null labelSec, so its reading has two parts instead
        // of three.
        if (m_Clock->labelSec != nullptr)
            shown += " " + TextOf(m_Clock->labelSec);
        return shown;
    }

    // The lowest alpha of the hour label over two seconds of frames: a whole blink cycle follows
    // the next tick wherever it falls.
    float LowestAlpha() {
        // Starts at full opacity, so a result of exactly 1.0 means that no frame dimmed the label.
        float lowest = 1.0f;
        for (int frame = 0; frame < 2 * ClockScene::kFramesPerSecond; ++frame) {
            m_Scene.RunFrame();
            lowest = std::min(lowest, m_Clock->labelHour->color.a);
        }
        return lowest;
    }

    ClockScene m_Scene;
    RemainTimeClockManager* m_Clock = nullptr;
};

class RemainClockWithoutSecondsTest : public RemainClockTest {
protected:
    // TEST_F needs a fixture it can construct without arguments, so the choice of layout is fixed
    // here by a subclass.
    RemainClockWithoutSecondsTest() : RemainClockTest(false) {}
};

TEST_F(RemainClockTest, ShowsTwoDigitFieldsWithASecondLabelAndCountsOnceASecond) {
    StartRemain(3725);
    EXPECT_TRUE(IsShown(m_Clock));
    // 3725 s is 1 × 3600 + 2 × 60 + 5.
    EXPECT_EQ(Shown(), "01 02 05");
    m_Scene.Pass(1);
    EXPECT_EQ(Shown(), "01 02 04");
    EXPECT_EQ(g_Closes, 0);
}

TEST_F(RemainClockWithoutSecondsTest, ShowsHoursAndMinutesWithTheirLetters) {
    StartRemain(3725);
    EXPECT_EQ(Shown(), "1h 2m");
}

TEST_F(RemainClockTest, AClosingTimeIsOnTheServerClock) {
    // Measured from the client's clock, the same closing time would lie further off by kTimeGap,
    // and the reading would differ from 01 02 05.
    StartClose(m_Scene.ServerNow() + 3725);
    EXPECT_EQ(Shown(), "01 02 05") << "the client's clock is " << ClockScene::kTimeGap << " s behind";
}

TEST_F(RemainClockTest, BlinksTheNumbersFromTheLastFourMinutesAndFiftyNineSeconds) {
    StartRemain(300);
    EXPECT_EQ(Shown(), "00 05 00");
    EXPECT_FALSE(IsRed(m_Clock->labelHour));
    // Two seconds of frames pass here without using up any of the 300 s, so the boundary value
    // itself is what gets tested.
    EXPECT_EQ(LowestAlpha(), 1.0f) << "300 s left is not yet the end phase";
    EXPECT_EQ(Shown(), "00 05 00") << "the client's clock stood still";
    // One second less gives 299 s, which is 4 minutes 59 seconds and the first value that blinks.
    m_Scene.MoveClientClock(1);
    EXPECT_LT(LowestAlpha(), 0.5f) << "299 s left blinks";
    for (const UILabel* label : {m_Clock->labelHour, m_Clock->labelMinute, m_Clock->labelSec})
        EXPECT_TRUE(IsRed(label));
    EXPECT_FALSE(IsRed(m_Clock->colone1)) << "the colons do not blink";
}

TEST_F(RemainClockTest, OnlyRedTurnsEveryLabelRedAndNeverBlinks) {
    StartRemain(200, true);
    for (const UILabel* label :
         {m_Clock->labelHour, m_Clock->labelMinute, m_Clock->labelSec, m_Clock->colone1, m_Clock->colone2})
        EXPECT_TRUE(IsRed(label));
    EXPECT_EQ(LowestAlpha(), 1.0f);
    // Looks for the tween component as well as the alpha: a steady label must not even have a
    // TweenAlpha attached.
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(m_Clock->labelHour).gameObject().GetComponent<TweenAlpha>(), nullptr);
}

TEST_F(RemainClockTest, APastClosingTimeClosesOnTheFirstTickAndRaisesTheEventOnce) {
    // Ten seconds past the close must read as zeroes, not as a negative time.
    StartClose(m_Scene.ServerNow() - 10);
    EXPECT_FALSE(IsShown(m_Clock));
    EXPECT_EQ(Shown(), "00 00 00");
    // Three more seconds give a clock that went on ticking after its close the chance to raise the
    // event again.
    m_Scene.Pass(3);
    EXPECT_EQ(g_Closes, 1);
}

TEST_F(RemainClockWithoutSecondsTest, RunsOutToZeroesAndARestartCountsAgainInWhite) {
    StartRemain(2);
    EXPECT_TRUE(IsRed(m_Clock->labelHour)) << "blinking";
    // With 1 s left the hours and minutes already read zero, yet the clock must stay visible until
    // the last second is gone.
    m_Scene.Pass(1);
    EXPECT_EQ(Shown(), "0h 0m");
    EXPECT_TRUE(IsShown(m_Clock));
    m_Scene.Pass(1);
    EXPECT_FALSE(IsShown(m_Clock));
    EXPECT_EQ(Shown(), "0h 0m");
    EXPECT_EQ(g_Closes, 1);

    // Restarts the same clock object, so hiding, red colour and blinking left by the first run
    // must all be undone.
    StartRemain(3725);
    EXPECT_TRUE(IsShown(m_Clock));
    EXPECT_EQ(Shown(), "1h 2m");
    EXPECT_FALSE(IsRed(m_Clock->labelHour));
    EXPECT_EQ(LowestAlpha(), 1.0f);
    // Moves on by 3426 s, which leaves 299 s: the end phase begins, and the reading drops to 4
    // whole minutes.
    m_Scene.MoveClientClock(3725 - 299);
    EXPECT_LT(LowestAlpha(), 0.5f) << "blinks again in the end phase";
    EXPECT_EQ(Shown(), "0h 4m");
    EXPECT_EQ(g_Closes, 1);
}

} // namespace
} // namespace Game::UICommonTests
