/*
 * Drives a TimeManager from a hand-set clock and checks the times, deltas and fixed step counts it
 * reports. Real time is a global that starts at 100 s: a test adds to it, calls Update to open a
 * frame, then calls StepFixedTime until it returns false to use up that frame's fixed steps. The
 * first two updates after a reset ignore real time, so many tests run them before measuring. Other
 * tests feed settings in through Transfer to see how out-of-range and non-finite values are
 * corrected or survived.
 */
#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// 0.02 and 1/3 as 32-bit floats, widened.
const double kTwoHundredths = static_cast<double>(std::bit_cast<float>(0x3CA3D70Au));
const float kOneThird = std::bit_cast<float>(0x3EAAAAABu);

// The fake real time in seconds. It is a global because the clock source is a plain function
// pointer with no state of its own.
double g_Now = 0.0;

double ReadFakeClock() {
    return g_Now;
}

// Real time is the fake clock, from before the manager is constructed until after it is gone.
struct FakeClockScope {
    // Starting at 100 instead of 0 shows whether a clock counts from the reset: at real time 100.5
    // an unscaled time must read 0.5, where raw real time would read 100.5.
    FakeClockScope() {
        g_Now = 100.0;
        SetMonotonicClockSource(&ReadFakeClock);
    }
    // Without this the fake would stay installed after the test, and later code would read a clock
    // that stands still.
    ~FakeClockScope() { SetMonotonicClockSource(nullptr); }
};

class TimeManagerTest : public testing::Test {
protected:
    // The first update after a reset does not advance; the second advances by 0.02 s times the
    // time scale. After this the clock runs from real time.
    void RunFirstTwoFrames() {
        m_Time.Update();
        RunFixedSteps();
        m_Time.Update();
        RunFixedSteps();
    }

    // Uses up the current frame's fixed steps and returns how many ran. It has no limit of its own
    // and ends when StepFixedTime returns false, so the test with extreme settings uses a bounded
    // loop instead. After a step taken by hand it counts just the rest of the frame.
    int RunFixedSteps() {
        int steps = 0;
        while (m_Time.StepFixedTime())
            ++steps;
        return steps;
    }

    // Must stay above m_Time: members are built in declaration order and destroyed in reverse,
    // which puts the fake clock in place for the manager's whole life.
    FakeClockScope m_Clock;
    TimeManager m_Time{kMemManager, kCreateObjectDefault};
};

// The delta already reads 0.02 while time is still 0, so its inverse is a usable 50 on the very
// first frame. The StepFixedTime call that returns false is also the one that leaves fixed-step
// mode.
TEST_F(TimeManagerTest, FirstFrameKeepsTimeAtZeroAndRunsOneFixedStepAtZero) {
    m_Time.Update();
    EXPECT_EQ(m_Time.GetFrameCount(), 1);
    EXPECT_EQ(m_Time.GetRenderFrameCount(), 1);
    EXPECT_EQ(m_Time.GetCurTime(), 0.0);
    EXPECT_EQ(m_Time.GetDeltaTime(), 0.02f);
    EXPECT_EQ(m_Time.GetInvDeltaTime(), 50.0f);

    ASSERT_TRUE(m_Time.StepFixedTime());
    EXPECT_TRUE(m_Time.IsUsingFixedTimeStep());
    EXPECT_EQ(m_Time.GetCurTime(), 0.0);
    EXPECT_FALSE(m_Time.StepFixedTime());
    EXPECT_FALSE(m_Time.IsUsingFixedTimeStep());
}

// The resume step replaces the measured time instead of limiting it: 5 s cut to the maximum
// timestep would have given a third of a second, not 0.02.
TEST_F(TimeManagerTest, SecondFrameAdvancesByTheResumeStepWhateverRealTimeDid) {
    m_Time.Update();
    g_Now += 5.0;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), kTwoHundredths);
    EXPECT_EQ(m_Time.GetFrameCount(), 2);
}

TEST_F(TimeManagerTest, StallAdvancesByTheMaximumTimestepAndBoundsTheFixedSteps) {
    RunFirstTwoFrames();
    g_Now += 2.0;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), kTwoHundredths + static_cast<double>(kOneThird));
    EXPECT_EQ(m_Time.GetDeltaTime(), kOneThird);
    // The fixed clock at 0.02 catches up with 0.3533 in steps of 0.02: 0.04 to 0.34.
    EXPECT_EQ(RunFixedSteps(), 16);
}

TEST_F(TimeManagerTest, ScaledTimeAdvancesByScaledElapsedTimeMeasuredFromTheLastUpdate) {
    RunFirstTwoFrames();
    m_Time.SetTimeScale(0.5f);
    const double start = m_Time.GetCurTime();
    // 0.015625 is 1/64 and half of it is 1/128. Binary floats hold both exactly, so the scaled
    // advance itself carries no rounding error and the sums can be compared without a tolerance.
    g_Now += 0.015625;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), start + 0.0078125);
    // Had the real-time reference stayed, this frame would also make up the unscaled remainder.
    g_Now += 0.015625;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), start + 0.015625);
    EXPECT_EQ(m_Time.GetDeltaTime(), 0.0078125f);
}

// Expected times are real time minus one zero point, not a running sum of deltas, which would
// gather rounding errors. Real time 100.015625 gives about 0.035625: the 0.02 of the resume frame
// plus 1/64.
TEST_F(TimeManagerTest, AtTimeScaleOneTimeFollowsRealTimeWithoutMovingTheReference) {
    RunFirstTwoFrames();
    // The resume frame at real time 100 set the reference: time 0.02 then.
    const double zeroTime = 100.0 - kTwoHundredths;
    g_Now = 100.015625;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), 100.015625 - zeroTime);
    g_Now = 100.03125;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), 100.03125 - zeroTime);
}

TEST_F(TimeManagerTest, UpdatesCloserThanTheMinimumAdvanceByItWithInverseOne) {
    RunFirstTwoFrames();
    // The fake clock has not moved since the last update, so the measured time is 0 and the
    // minimum of 1e-5 takes its place. The true inverse would be about 100000; the manager reports
    // 1 for such a tiny delta.
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), kTwoHundredths + static_cast<double>(1e-5f));
    EXPECT_EQ(m_Time.GetDeltaTime(), 1e-5f);
    EXPECT_EQ(m_Time.GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, SmoothedDeltaStartsAtTheDeltaAndStaysThereForConstantFrames) {
    RunFirstTwoFrames();
    m_Time.SetTimeScale(0.5f);
    for (int frame = 0; frame < 20; ++frame) {
        g_Now += 0.015625;
        m_Time.Update();
        // Checked from the first frame with no warm-up: a filter that started at 0 or at the
        // earlier 0.02 would approach 1/128 gradually and fail at frame 0.
        ASSERT_EQ(m_Time.GetSmoothDeltaTime(), 0.0078125f) << "frame " << frame;
    }
}

// Neither the time scale of 0.25 nor the maximum timestep of a third touches the unscaled delta,
// which shows the full 0.5 s.
TEST_F(TimeManagerTest, UnscaledClocksCountRealTimeFromTheReset) {
    RunFirstTwoFrames();
    g_Now = 100.5;
    m_Time.SetTimeScale(0.25f);
    m_Time.Update();
    EXPECT_EQ(m_Time.GetUnscaledTime(), 0.5f);
    EXPECT_EQ(m_Time.GetUnscaledDeltaTime(), 0.5f);
    g_Now = 100.75;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetUnscaledTime(), 0.75f);
    EXPECT_EQ(m_Time.GetUnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(m_Time.GetRealtimeSinceStartup(), 0.75);
}

// A level load keeps the running time and measures the time since load from it. The next update
// stays in place and the one after adds the resume step times the scale, 0.02 * 0.5 = 0.01.
// Neither wait of 3 s has an effect.
TEST_F(TimeManagerTest, LevelLoadRestartsTimeSinceLoadAndRepeatsTheFirstTwoFrames) {
    RunFirstTwoFrames();
    m_Time.SetTimeScale(0.5f);
    g_Now += 0.25;
    m_Time.Update();
    const double loadTime = m_Time.GetCurTime();

    m_Time.OnLevelLoaded();
    EXPECT_EQ(m_Time.GetTimeSinceLevelLoad(), 0.0);
    g_Now += 3.0;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), loadTime);
    g_Now += 3.0;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), loadTime + static_cast<double>(0.01f));
    // Written as a sum and a difference because adding 0.01 to loadTime and subtracting loadTime
    // again rounds, so the result need not be exactly 0.01.
    EXPECT_EQ(m_Time.GetTimeSinceLevelLoad(), (loadTime + static_cast<double>(0.01f)) - loadTime);
}

TEST_F(TimeManagerTest, ResumeAfterPauseAdvancesByTheResumeStepOnly) {
    RunFirstTwoFrames();
    const double before = m_Time.GetCurTime();
    // Without the flag the 60 s would count as a stall and advance time by a third of a second.
    m_Time.SetResumeFlag();
    g_Now += 60.0;
    m_Time.Update();
    EXPECT_EQ(m_Time.GetCurTime(), before + kTwoHundredths);
}

TEST_F(TimeManagerTest, TimeScaleOutsideZeroToHundredIsRefusedWithAnError) {
    struct Case {
        float scale;
        bool accepted;
    };
    // NaN needs its own case: it is neither below 0 nor above 100, so a check that rejects on
    // those two comparisons alone would accept it.
    const Case cases[] = {{100.0f, true},   {0.0f, true},  {2.5f, true},      {100.5f, false},
                          {-0.001f, false}, {kNaN, false}, {kInfinity, false}};
    for (const Case& c : cases) {
        // Goes back to a valid scale before the capture starts, so a refused value can be seen to
        // leave 0.75 in place and this call adds nothing to the compared text.
        m_Time.SetTimeScale(0.75f);
        ConsoleCapture console;
        m_Time.SetTimeScale(c.scale);
        if (c.accepted) {
            EXPECT_EQ(m_Time.GetTimeScale(), c.scale);
            EXPECT_EQ(console.GetText(), "");
        } else {
            EXPECT_EQ(m_Time.GetTimeScale(), 0.75f) << c.scale;
            // The text is compared whole, so a change to its file or line part fails the test as
            // well.
            EXPECT_EQ(console.GetText(), "Time.timeScale is out of range. Needs to be between 0 and 100.\n \n"
                                         "(Filename:  Line: 364)\n\n");
        }
    }
}

// Plays a read pass: puts stored values into the fields by name, and records the stored form.
class StoredSettingsReader {
public:
    StoredSettingsReader(float fixedTimestep, float maximumTimestep, float timeScale)
        : m_Values{fixedTimestep, maximumTimestep, timeScale} {}

    // The call order picks the value, and the name is just recorded. A reordered read therefore
    // shows up both in m_Fields and as swapped settings. With three values held, one reader serves
    // a single pass over three fields.
    void Transfer(float& field, const char* name, int32_t metaFlags) {
        m_Fields += std::string(name) + ":" + std::to_string(metaFlags) + ";";
        field = m_Values[m_Next++];
    }

    std::string m_Fields;

private:
    float m_Values[3];
    int m_Next = 0;
};

TEST_F(TimeManagerTest, StoresThreeSettingsInOrder) {
    StoredSettingsReader reader(0.05f, 0.25f, 2.0f);
    m_Time.Transfer(reader);
    // Fixes the names, order and flags of the stored form: a renamed field fails here even if its
    // value still arrives.
    EXPECT_EQ(reader.m_Fields, "Fixed Timestep:2048;Maximum Allowed Timestep:2048;m_TimeScale:2048;");
    EXPECT_EQ(m_Time.GetFixedDeltaTime(), 0.05f);
    EXPECT_EQ(m_Time.GetMaximumTimestep(), 0.25f);
    EXPECT_EQ(m_Time.GetTimeScale(), 2.0f);
}

TEST_F(TimeManagerTest, ConsistencyCheckBringsStoredSettingsIntoRange) {
    struct Case {
        float fixed, maximum, scale;
        float expectedFixed, expectedMaximum, expectedScale;
    };
    const float minimumFixed = std::bit_cast<float>(0x38D1B717u);
    // The fixed step is settled first and the maximum is then raised to at least that: 20 is cut
    // to 10, and the maximum of a third rises to 10 with it. An infinite fixed step goes to the
    // nearer limit, while NaN, which has none, becomes 0.02. A time scale out of range is not
    // clamped but replaced by 1.
    const Case cases[] = {
        {0.02f, kOneThird, 1.0f, 0.02f, kOneThird, 1.0f},
        {0.0f, kOneThird, 1.0f, minimumFixed, kOneThird, 1.0f},
        {-kInfinity, kOneThird, 1.0f, minimumFixed, kOneThird, 1.0f},
        {20.0f, kOneThird, 1.0f, 10.0f, 10.0f, 1.0f},
        {kInfinity, 30.0f, 1.0f, 10.0f, 30.0f, 1.0f},
        {0.02f, 0.01f, 1.0f, 0.02f, 0.02f, 1.0f},
        // NaN would keep the fixed-step loop or the stall limit from ever ending.
        {kNaN, kOneThird, 1.0f, 0.02f, kOneThird, 1.0f},
        {kNaN, 0.01f, 1.0f, 0.02f, 0.02f, 1.0f},
        {0.05f, kNaN, 1.0f, 0.05f, 0.05f, 1.0f},
        {kNaN, kNaN, 1.0f, 0.02f, 0.02f, 1.0f},
        // The time scale keeps the setter's range.
        {0.02f, kOneThird, 0.0f, 0.02f, kOneThird, 0.0f},
        {0.02f, kOneThird, 100.0f, 0.02f, kOneThird, 100.0f},
        {0.02f, kOneThird, 100.5f, 0.02f, kOneThird, 1.0f},
        {0.02f, kOneThird, -0.5f, 0.02f, kOneThird, 1.0f},
        {0.02f, kOneThird, kNaN, 0.02f, kOneThird, 1.0f},
        {0.02f, kOneThird, kInfinity, 0.02f, kOneThird, 1.0f},
    };
    for (const Case& c : cases) {
        // One manager can serve all cases because each pass overwrites all three settings.
        StoredSettingsReader reader(c.fixed, c.maximum, c.scale);
        m_Time.Transfer(reader);
        m_Time.CheckConsistency();
        const std::string label =
            std::to_string(c.fixed) + " " + std::to_string(c.maximum) + " " + std::to_string(c.scale);
        EXPECT_EQ(m_Time.GetFixedDeltaTime(), c.expectedFixed) << label;
        EXPECT_EQ(m_Time.GetMaximumTimestep(), c.expectedMaximum) << label;
        EXPECT_EQ(m_Time.GetTimeScale(), c.expectedScale) << label;
    }
}

// The settings are read, corrected and announced as loaded before the reset, so the first frame
// already runs with them. The step of 0.125 has an exact inverse of 8.
TEST_F(TimeManagerTest, LoadedFixedTimestepDrivesTheFixedSteps) {
    StoredSettingsReader reader(0.125f, kOneThird, 1.0f);
    m_Time.Transfer(reader);
    m_Time.CheckConsistency();
    m_Time.OnLoaded(0);
    m_Time.ResetTime();
    m_Time.Update();
    ASSERT_TRUE(m_Time.StepFixedTime());
    EXPECT_EQ(m_Time.GetDeltaTime(), 0.125f);
    EXPECT_EQ(m_Time.GetSmoothDeltaTime(), 0.125f);
    EXPECT_EQ(m_Time.GetInvDeltaTime(), 8.0f);
    EXPECT_EQ(m_Time.GetFixedDeltaTime(), 0.125f);
}

// Settings that slipped past the consistency check, as the read pass leaves them.
TEST_F(TimeManagerTest, FixedStepsOfAFrameStayWithinTheirBoundWhateverTheSettings) {
    struct Case {
        float fixed, maximum, scale;
        // What the frames run with, and ceil(max(maximum, 0.02) * scale / fixed) + 1 or the cap.
        float usedFixed, usedMaximum, usedScale;
        uint32_t bound;
    };
    const uint32_t cap = TimeManager::kDefaultMaximumFixedStepsPerFrame;
    // With the default settings the bound is ceil(0.3333 / 0.02) + 1 = 17 + 1 = 18. A fixed step
    // of -1 gives ceil(-0.3333) + 1 = 1. A step of 0 or 1e-30, or a maximum of 1e30, drives the
    // quotient past the cap. Non-finite settings are replaced by defaults, while finite ones stay
    // as they were read.
    const Case cases[] = {
        {0.0f, kOneThird, 1.0f, 0.0f, kOneThird, 1.0f, cap},
        {-1.0f, kOneThird, 1.0f, -1.0f, kOneThird, 1.0f, 1},
        {kNaN, kOneThird, 1.0f, 0.02f, kOneThird, 1.0f, 18},
        {1e-30f, kOneThird, 1.0f, 1e-30f, kOneThird, 1.0f, cap},
        {kInfinity, kOneThird, 1.0f, 0.02f, kOneThird, 1.0f, 18},
        {0.02f, kOneThird, kNaN, 0.02f, kOneThird, 1.0f, 18},
        {0.02f, kOneThird, kInfinity, 0.02f, kOneThird, 1.0f, 18},
        {0.02f, kNaN, 1.0f, 0.02f, kOneThird, 1.0f, 18},
        {0.02f, kInfinity, 1.0f, 0.02f, kOneThird, 1.0f, 18},
        {0.02f, 1e30f, 1.0f, 0.02f, 1e30f, 1.0f, cap},
    };
    const ConsoleCapture console;
    for (const Case& c : cases) {
        // A new manager for each case keeps settings and leftover steps from reaching the next
        // one. The fake clock is not set back and simply runs on.
        TimeManager time(kMemManager, kCreateObjectDefault);
        StoredSettingsReader reader(c.fixed, c.maximum, c.scale);
        time.Transfer(reader);
        const std::string label =
            std::to_string(c.fixed) + " " + std::to_string(c.maximum) + " " + std::to_string(c.scale);
        // The reset frame, the resume frame, a day-long stall and a normal frame.
        for (const double realAdvance : {0.0, 0.0, 86400.0, 0.03}) {
            g_Now += realAdvance;
            time.Update();
            uint32_t steps = 0;
            // Gives up one step past the bound, so a manager that kept stepping would fail the
            // check below instead of hanging the test.
            while (steps <= c.bound && time.StepFixedTime())
                ++steps;
            EXPECT_LE(steps, c.bound) << label << " after " << realAdvance << " s";
        }
        EXPECT_EQ(time.GetFixedDeltaTime(), c.usedFixed) << label;
        EXPECT_EQ(time.GetMaximumTimestep(), c.usedMaximum) << label;
        EXPECT_EQ(time.GetTimeScale(), c.usedScale) << label;
    }
}

TEST_F(TimeManagerTest, TimeScaleSetToZeroDuringTheFixedStepsDoesNotCutTheFrameShort) {
    RunFirstTwoFrames();
    g_Now += 2.0;
    m_Time.Update();
    ASSERT_TRUE(m_Time.StepFixedTime());
    // Scripts pause the game from a fixed step: the frame's remaining steps still run.
    m_Time.SetTimeScale(0.0f);
    const ConsoleCapture console;
    // The 2 s stall is worth 16 steps, as in the stall test, and one was taken by hand. A bound
    // worked out again with the new scale of 0 would be 0 + 1 and would end the frame early.
    EXPECT_EQ(RunFixedSteps(), 15);
    EXPECT_EQ(console.GetText(), "");
}

size_t CountOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Moving on by one character instead of past the match counts overlapping matches too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(TimeManagerTest, FrameCutAtTheStepLimitDropsItsBacklogAndWarnsOnce) {
    // A maximum of 1e30 lets the whole 10 s stall through, so the step limit is what ends the
    // frame.
    StoredSettingsReader reader(0.02f, 1e30f, 1.0f);
    m_Time.Transfer(reader);
    m_Time.SetMaximumFixedStepsPerFrame(50);
    RunFirstTwoFrames();
    const ConsoleCapture console;
    for (int stall = 0; stall < 2; ++stall) {
        // 10 s of frame time would be 500 steps.
        g_Now += 10.0;
        m_Time.Update();
        EXPECT_EQ(RunFixedSteps(), 50) << stall;
        // With the backlog kept, 450 steps would still be due and this short frame would hit the
        // limit again. A single step shows that they were dropped.
        g_Now += 0.03;
        m_Time.Update();
        EXPECT_EQ(RunFixedSteps(), 1) << stall;
    }
    EXPECT_EQ(CountOccurrences(console.GetText(), "The fixed steps of a frame reached their limit"), 1u)
        << console.GetText();
}

TEST_F(TimeManagerTest, SteppedFramesRunOneFixedStepEachWhateverRealTimeDoes) {
    m_Time.SetSteppedFrames(true);
    const double elapsed[] = {0.0, 5.0, 0.001, 0.0, 2.0};
    // The first frame stays at 0; each later one adds the widened 0.02.
    double frameTime = 0.0;
    for (int frame = 0; frame < 200; ++frame) {
        g_Now += elapsed[frame % 5];
        m_Time.Update();
        if (frame > 0)
            frameTime += kTwoHundredths;
        ASSERT_EQ(m_Time.GetCurTime(), frameTime) << frame;
        ASSERT_EQ(RunFixedSteps(), 1) << frame;
    }
    EXPECT_EQ(m_Time.GetDeltaTime(), 0.02f);

    // At scale 0 the frames run no fixed steps. Back at 1, the next frame adds one step to the old
    // time, so the 3 s spent paused are not made up.
    m_Time.SetTimeScale(0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        g_Now += 1.0;
        m_Time.Update();
        EXPECT_EQ(RunFixedSteps(), 0) << frame;
    }
    m_Time.SetTimeScale(1.0f);
    m_Time.Update();
    EXPECT_EQ(RunFixedSteps(), 1);
    EXPECT_EQ(m_Time.GetCurTime(), frameTime + kTwoHundredths);
}

TEST_F(TimeManagerTest, AFrameStepAdvancesEachFrameByItWhateverRealTimeDoes) {
    // A thirtieth of a second a frame over fixed steps of 0.02: the fixed clock follows the frame
    // clock, one or two steps a frame.
    m_Time.SetFrameStep(1.0 / 30.0);
    const double elapsed[] = {0.0, 5.0, 0.001, 2.0};
    int steps = 0;
    for (int frame = 0; frame <= 90; ++frame) {
        g_Now += elapsed[frame % 4];
        m_Time.Update();
        ASSERT_NEAR(m_Time.GetCurTime(), frame / 30.0, 1e-9) << frame;
        steps += RunFixedSteps();
    }
    // Three seconds hold 150 steps, plus the one at 0. The widened 0.02 lies a hair below a
    // fiftieth, so 150 of them end just under 3 s and the last one still falls into the final
    // frame.
    EXPECT_EQ(steps, 151) << "the first frame's step at 0, then one a fiftieth of a second to 3 s";
    EXPECT_TRUE(m_Time.IsSteppingFrames());

    // A step of 0 turns the mode off; it does not mean frames that stand still.
    m_Time.SetFrameStep(0.0);
    EXPECT_FALSE(m_Time.IsSteppingFrames());
}

} // namespace
} // namespace Orvex
