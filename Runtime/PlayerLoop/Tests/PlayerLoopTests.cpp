#include "Runtime/PlayerLoop/PlayerLoop.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileBytes.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Steps = std::vector<std::string>;

// One frame with every manager, module and hook present, the device valid and the time manager
// fresh, so that exactly one fixed step runs.
const Steps kFullFrame = {
    "procedural materials",
    "cursor inside 1",
    "time update",
    "hook 20",
    "download streams",
    "preloading",
    "invisible renderers",
    "text meshes",
    "hook 17",
    "input axes",
    "delayed calls 4",
    "platform events",
    // The fixed step.
    "hook 8",
    "audio fixed update",
    "FixedUpdate",
    "hook 3",
    "hook 13",
    "hook 4",
    "hook 10",
    "hook 0",
    "delayed calls 1",
    // After the fixed steps.
    "hook 5",
    "hook 9",
    "gui input events",
    "mouse events 0 1",
    "hook 11",
    "Update",
    "delayed calls 2",
    "hook 2",
    "hook 13",
    "hook 1",
    "network update 218",
    "network update 219",
    "particles begin",
    "LateUpdate",
    "delayed calls 2",
    "audio update",
    "legacy particles",
    "hook 7",
    "particles end",
    "update renderers",
    "skinned meshes 1 0",
    "native messages",
    "update manager",
    "video textures",
    "hook 18",
    "hook 19",
    "hook 14",
    "hook 15",
    // Rendering and presentation.
    "begin frame",
    "offscreen cameras",
    "cameras",
    "hook 16",
    "gui repaint",
    "delayed calls 32",
    "end frame",
    "present",
    // The frame's clean-up.
    "truncate intermediate renderers 0",
    "screen changes",
    "input frame state cleared",
    "clear input events",
    "unload queued shaders",
    "finalizers",
    "game center",
    "reset frame stats",
};

Steps Without(const Steps& steps, const std::function<bool(const std::string&)>& leftOut) {
    Steps kept;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(kept),
                 [&](const std::string& step) { return !leftOut(step); });
    return kept;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

size_t Count(const Steps& steps, const std::string& step) {
    return static_cast<size_t>(std::count(steps.begin(), steps.end(), step));
}

double g_Now = 0.0;
double ReadFakeClock() {
    return g_Now;
}

uint64_t TicksAreRecordedSteps() {
    return RecordedSteps().size();
}

class PlayerLoopTest : public testing::Test {
protected:
    PlayerLoopTest() {
        g_Now = 1000.0;
        SetMonotonicClockSource(&ReadFakeClock);
    }
    ~PlayerLoopTest() override {
        SetMonotonicClockSource(nullptr);
        SetWorldPlaying(false);
    }

    void StartEngine() {
        CreateAllTestManagers();
        SetWorldPlaying(true);
        PlayerTestEnvironment::InstallRecordingHooks();
    }

    TimeManager& Time() { return *GetTimeManager(); }

    // Runs one frame and answers the steps it recorded.
    Steps RunFrame() {
        const size_t before = RecordedSteps().size();
        EXPECT_TRUE(PlayerLoop());
        return StepsSince(before);
    }

    PlayerTestEnvironment m_Environment;
};

TEST_F(PlayerLoopTest, RunsEveryStepOfTheFrameInItsFixedOrder) {
    StartEngine();
    const uint32_t fontFrame = GetFontFrameCounter();
    EXPECT_EQ(RunFrame(), kFullFrame);
    EXPECT_EQ(GetFontFrameCounter(), fontFrame + 1);
    // Hook 12 and the reserved slot 21 are never called.
    EXPECT_EQ(Count(RecordedSteps(), "hook 12"), 0u);
    EXPECT_EQ(Count(RecordedSteps(), "hook 21"), 0u);
}

TEST_F(PlayerLoopTest, AReturnedTemporaryRenderTextureLastsFifteenIdleFrames) {
    StartEngine();
    CreateTemporaryRenderTexturePool();
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    RenderTexture* texture = pool.GetTemporary(8, 8, 0, 0, 0, 1, 1);
    ASSERT_NE(texture, nullptr);
    const int32_t id = texture->GetInstanceID();
    pool.ReleaseTemporary(texture);
    for (int frame = 1; frame <= 15; ++frame) {
        RunFrame();
        ASSERT_NE(ResolvePPtr(id), nullptr) << "destroyed after " << frame << " frames";
    }
    RunFrame();
    EXPECT_EQ(ResolvePPtr(id), nullptr);
    pool.ReleaseAll();
    DestroyTemporaryRenderTexturePool();
}

TEST_F(PlayerLoopTest, MovesThePhysicsWorldOnlyWhileItPlays) {
    StartEngine();
    SetWorldPlaying(false);
    // The zero-time step (6) still runs; it moves no body.
    const Steps expected = Without(kFullFrame, [](const std::string& step) {
        return step == "hook 4" || step == "hook 5" || step == "hook 7" || step == "hook 8";
    });
    EXPECT_EQ(RunFrame(), expected);
}

TEST_F(PlayerLoopTest, LeavesOutEmptyHookSlotsAndAnAbsentAudioModule) {
    StartEngine();
    GetPlayerLoopHooks() = PlayerLoopHooks{};
    SetIAudio(nullptr);
    const Steps expected = Without(kFullFrame, [](const std::string& step) {
        return StartsWith(step, "hook ") || StartsWith(step, "audio ") || step == "video textures";
    });
    EXPECT_EQ(RunFrame(), expected);
}

// The program may run frames before engine start-up: every step of an absent manager is left out.
TEST_F(PlayerLoopTest, RunsWithoutAnyManager) {
    PlayerTestEnvironment::InstallRecordingHooks();
    SetWorldPlaying(true);
    // Without a time manager no fixed step runs.
    Steps expected = kFullFrame;
    expected.erase(expected.begin() + 12, expected.begin() + 21);
    expected = Without(expected, [](const std::string& step) {
        return StartsWith(step, "delayed calls") || StartsWith(step, "network update") ||
               StartsWith(step, "mouse events") || step == "time update" || step == "input axes" ||
               step == "cursor inside 1" || step == "input frame state cleared";
    });
    EXPECT_EQ(RunFrame(), expected);
    EXPECT_EQ(m_Environment.m_Device.m_PresentedTimings.back().fixedStepCount, 0u);
}

TEST_F(PlayerLoopTest, RunsAsManyFixedStepsAsTheTimeManagerFits) {
    StartEngine();
    // The first frame after a reset does not advance time but runs one fixed step at time 0; the
    // second advances by one fixed timestep. After a 2-second stall the frame advances by the
    // maximum of 1/3 s: from 0.02 s the fixed clock steps to k·0.02 s while that is at most
    // 0.02 + 1/3 s, which is for k = 2 to 17: 16 steps.
    const size_t expectedSteps[] = {1, 1, 16};
    for (size_t frame = 0; frame < std::size(expectedSteps); ++frame) {
        if (frame == 2)
            g_Now += 2.0;
        const Steps steps = RunFrame();
        EXPECT_EQ(Count(steps, "FixedUpdate"), expectedSteps[frame]) << frame;
        EXPECT_EQ(Count(steps, "delayed calls 1"), expectedSteps[frame]) << frame;
        // Poses are restored before the first step of a frame only.
        EXPECT_EQ(Count(steps, "hook 8"), 1u) << frame;
        EXPECT_EQ(steps[12], "hook 8") << frame;
        EXPECT_EQ(GetPlayerLoopTimings()->fixedStepCount, 0u) << "zeroed when presented";
        EXPECT_EQ(m_Environment.m_Device.m_PresentedTimings.back().fixedStepCount, expectedSteps[frame]);
    }
}

TEST_F(PlayerLoopTest, AFrameClockFarAheadOfTheFixedClockRunsOnlyTheStepsOneFrameCanNeed) {
    StartEngine();
    RunFrame();
    RunFrame();
    Time().SetTime(Time().GetCurTime() + 1e6);
    const ConsoleCapture console;
    // With the default settings a frame needs at most ceil((1/3) / 0.02) + 1 = 18 steps; the rest
    // of the million seconds is dropped, so the next frame steps its own 0.03 s only.
    const size_t expectedSteps[] = {18, 1};
    for (size_t frame = 0; frame < std::size(expectedSteps); ++frame) {
        g_Now += 0.03;
        EXPECT_EQ(Count(RunFrame(), "FixedUpdate"), expectedSteps[frame]) << frame;
        EXPECT_EQ(m_Environment.m_Device.m_PresentedTimings.back().fixedStepCount, expectedSteps[frame]);
    }
    EXPECT_NE(console.GetText().find("The fixed steps of a frame reached their limit"), std::string::npos);
}

// As a downloaded settings file could hold it: both timesteps NaN. It is read through the real
// persistent manager, repaired on the way in, and its frames end.
TEST_F(PlayerLoopTest, FramesOverATimeManagerReadWithNaNTimestepsEnd) {
    StartEngine();
    TemporaryFolder folder;
    const std::string path = folder.Path("mainData");
    const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    const int32_t nanWord = static_cast<int32_t>(nan);
    WriteTestFile(path, BuildSerializedFile({{1, TestTimeManager::kClassID,
                                              LittleEndianWords({nanWord, nanWord, 0x3F800000})}},
                                            {}));
    PathNamePersistentManager persistent;
    SetPersistentManager(&persistent);
    Object* loaded = ResolvePPtr(persistent.GetInstanceIDFromPathAndPathID(path, 1));
    SetPersistentManager(&m_Environment.m_Persistent);
    ASSERT_NE(loaded, nullptr);
    SetManagerInContext(kTimeManagerSlot, loaded);
    EXPECT_EQ(Time().GetFixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time().GetMaximumTimestep(), 0.02f);
    // The first frame steps once at time 0, every later one advances by one fixed step at most.
    for (int frame = 0; frame < 4; ++frame) {
        g_Now += 0.03;
        EXPECT_EQ(Count(RunFrame(), "FixedUpdate"), 1u) << frame;
    }
}

TEST_F(PlayerLoopTest, TreatsATimeScaleBelowOneMillionthAsZero) {
    struct Case {
        float timeScale;
        bool zeroTimeStep;
        size_t secondFrameFixedSteps;
    };
    // Time scale 0: once the fixed clock has caught up, the frame time does not advance and no
    // fixed step runs; Update still does.
    const Case cases[] = {{0.0f, true, 0}, {1e-7f, true, 0}, {1e-5f, false, 0}, {1.0f, false, 1}};
    for (const Case& c : cases) {
        DestroyAllManagers();
        StartEngine();
        Time().SetTimeScale(c.timeScale);
        const Steps first = RunFrame();
        const Steps second = RunFrame();
        EXPECT_EQ(Count(first, "hook 6"), c.zeroTimeStep ? 1u : 0u) << c.timeScale;
        EXPECT_EQ(Count(second, "hook 6"), c.zeroTimeStep ? 1u : 0u) << c.timeScale;
        EXPECT_EQ(Count(second, "FixedUpdate"), c.secondFrameFixedSteps) << c.timeScale;
        EXPECT_EQ(Count(second, "Update"), 1u) << c.timeScale;
        if (c.zeroTimeStep) {
            const auto zeroTimeStep = std::find(second.begin(), second.end(), "hook 6");
            EXPECT_EQ(*(zeroTimeStep - 1), "delayed calls 4") << c.timeScale;
        }
    }
}

TEST_F(PlayerLoopTest, SumsTheTimeOfEachStepIntoItsTimingField) {
    StartEngine();
    // Each recorded step is one tick, so a field holds the number of steps its regions ran.
    SetPlayerLoopTickSource(&TicksAreRecordedSteps);
    RunFrame();
    RunFrame();
    const std::vector<PlayerLoopTimings>& presented = m_Environment.m_Device.m_PresentedTimings;
    ASSERT_EQ(presented.size(), 2u);
    // Fixed step: FixedUpdate; hooks 3 and 13; hooks 4 and 10; delayed calls with mask 1. Update and
    // LateUpdate; delayed calls with masks 4, 2, 2; hooks 2, 13, 1; skinning.
    const PlayerLoopTimings firstFrame = {1, 2, 2, 4, 1, 5, 0, 1};
    // Rendering (begin frame, cameras twice, hook 16, GUI, end-of-frame calls, end frame, present)
    // is added once the record was zeroed, so the shell sees it with the next frame.
    const PlayerLoopTimings secondFrame = {1, 2, 2, 4, 1, 5, 8, 1};
    for (size_t frame = 0; frame < 2; ++frame) {
        const PlayerLoopTimings& expected = frame == 0 ? firstFrame : secondFrame;
        const PlayerLoopTimings& seen = presented[frame];
        EXPECT_EQ(seen.fixedBehaviourTicks, expected.fixedBehaviourTicks) << frame;
        EXPECT_EQ(seen.physicsTicks, expected.physicsTicks) << frame;
        EXPECT_EQ(seen.behaviourTicks, expected.behaviourTicks) << frame;
        EXPECT_EQ(seen.delayedCallTicks, expected.delayedCallTicks) << frame;
        EXPECT_EQ(seen.skinningTicks, expected.skinningTicks) << frame;
        EXPECT_EQ(seen.animationTicks, expected.animationTicks) << frame;
        EXPECT_EQ(seen.renderTicks, expected.renderTicks) << frame;
        EXPECT_EQ(seen.fixedStepCount, expected.fixedStepCount) << frame;
    }
    const PlayerLoopTimings& after = *GetPlayerLoopTimings();
    EXPECT_EQ(after.renderTicks, 8u);
    EXPECT_EQ(after.fixedBehaviourTicks + after.physicsTicks + after.behaviourTicks + after.delayedCallTicks +
                  after.skinningTicks + after.animationTicks + after.fixedStepCount,
              0u);
}

PlayerTestEnvironment* g_Environment = nullptr;
bool g_InnerFrameResult = false;

void RunNestedFrame() {
    RecordStep("hook 20");
    g_InnerFrameResult = PlayerLoop();
}

TEST_F(PlayerLoopTest, RefusesAFrameStartedFromInsideAFrame) {
    StartEngine();
    GetPlayerLoopHooks().afterTimeUpdate = &RunNestedFrame;
    ConsoleCapture console;
    EXPECT_EQ(RunFrame(), kFullFrame);
    EXPECT_TRUE(g_InnerFrameResult);
    const std::string text = console.GetText();
    const std::string message = "PlayerLoop called recursively!";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << text;
}

void ThrowFromHook() {
    throw std::runtime_error("hook failed");
}

TEST_F(PlayerLoopTest, AFailureThatLeavesTheFrameDoesNotBlockTheNextFrame) {
    StartEngine();
    GetPlayerLoopHooks().afterTimeUpdate = &ThrowFromHook;
    EXPECT_THROW(PlayerLoop(), std::runtime_error);
    PlayerTestEnvironment::InstallRecordingHooks();
    ConsoleCapture console;
    const Steps steps = RunFrame();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "procedural materials");
    EXPECT_EQ(steps.back(), "reset frame stats");
    EXPECT_EQ(console.GetText(), "");
}

TEST_F(PlayerLoopTest, SkipsTheWholeFrameWhileTheDeviceIsLost) {
    StartEngine();
    m_Environment.m_Device.m_Valid = false;
    ConsoleCapture console;
    const size_t before = RecordedSteps().size();
    EXPECT_FALSE(PlayerLoop());
    EXPECT_EQ(StepsSince(before), Steps{"restore device"});
    EXPECT_NE(console.GetText().find("Skipped frame because GfxDevice is in invalid state (device lost)"),
              std::string::npos);

    m_Environment.m_Device.m_RestoreSucceeds = true;
    Steps expected = kFullFrame;
    expected.insert(expected.begin(), "restore device");
    EXPECT_EQ(RunFrame(), expected);
}

void LoseDevice() {
    RecordStep("device lost");
    g_Environment->m_Device.m_Valid = false;
}

TEST_F(PlayerLoopTest, ADeviceLostDuringTheFrameSkipsItsDeviceWorkAndDrawing) {
    StartEngine();
    g_Environment = &m_Environment;
    GetPlayerLoopHooks().navigationUpdate = &LoseDevice;
    ConsoleCapture console;
    Steps expected = Without(kFullFrame, [](const std::string& step) {
        return step == "hook 7" || step == "skinned meshes 1 0" || step == "video textures" ||
               step == "offscreen cameras" || step == "cameras" || step == "hook 16" || step == "gui repaint";
    });
    *std::find(expected.begin(), expected.end(), "hook 11") = "device lost";
    expected.insert(std::find(expected.begin(), expected.end(), "begin frame") + 1, "restore device");
    EXPECT_EQ(RunFrame(), expected);
    EXPECT_NE(
        console.GetText().find("Skipped rendering frame because GfxDevice is in invalid state (device lost)"),
        std::string::npos);
}

TEST_F(PlayerLoopTest, RendersOnceTheDeviceIsRestoredWithoutBeginningTheFrameTwice) {
    StartEngine();
    g_Environment = &m_Environment;
    m_Environment.m_Device.m_RestoreSucceeds = true;
    GetPlayerLoopHooks().canvasPrepareCameraSpace = &LoseDevice;
    Steps expected = kFullFrame;
    *std::find(expected.begin(), expected.end(), "hook 15") = "device lost";
    expected.insert(std::find(expected.begin(), expected.end(), "begin frame") + 1, "restore device");
    EXPECT_EQ(RunFrame(), expected);
}

TEST_F(PlayerLoopTest, PauseIsIgnoredBeforeEngineStartUp) {
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(RecordedSteps().empty());
}

TEST_F(PlayerLoopTest, PauseAndResumeTellAudioAndTheScriptsOnlyWhenTheStateChanges) {
    StartEngine();
    SetPlayerPause(kPlayerPaused);
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    const Steps expected = {
        "audio pause 1",
        "cursor inside 0",
        "send OnApplicationPause 100001 1",
        "audio pause 0",
        "send OnApplicationPause 100001 0",
    };
    EXPECT_EQ(RecordedSteps(), expected);
}

TEST_F(PlayerLoopTest, TheFirstFrameAfterAPauseAdvancesByOneFixedStepHoweverLongThePause) {
    StartEngine();
    for (int frame = 0; frame < 3; ++frame) {
        g_Now += 0.25;
        RunFrame();
    }
    SetPlayerPause(kPlayerPaused);
    g_Now += 30.0;
    SetPlayerPause(kPlayerRunning);
    const double before = Time().GetCurTime();
    Time().Update();
    EXPECT_NEAR(Time().GetCurTime() - before, static_cast<double>(0.02f), 1e-12);
}

// The decision whether focus notices are sent is taken once per process, on the first call after
// start-up; every step of it is in this one test.
TEST_F(PlayerLoopTest, FocusNoticesFollowTheContentVersionDecidedOnce) {
    SetPlayerFocus(true);
    EXPECT_TRUE(RecordedSteps().empty());

    StartEngine();
    auto& build = static_cast<TestBuildSettings&>(*GetBuildSettings());
    build.Load({}, "4.5.0a1");
    SetPlayerFocus(false);
    build.Load({}, "2.6.1f3");
    SetPlayerFocus(true);
    const Steps expected = {"send OnApplicationFocus 100001 0", "send OnApplicationFocus 100001 1"};
    EXPECT_EQ(RecordedSteps(), expected);
}

TEST_F(PlayerLoopTest, TheCursorIsInsideTheScreenIncludingItsEdges) {
    CreateTestManager(kInputManagerSlot);
    auto& input = static_cast<InputManager&>(*GetInputManager());
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},        {640, 480, true},   {320, 200, true},    {-0.5f, 10, false},
        {640.5f, 10, false}, {10, -0.5f, false}, {10, 480.5f, false},
    };
    for (const Case& c : cases) {
        input.SetMousePosition(c.x, c.y);
        UpdateCursorInsideScreen();
        EXPECT_EQ(m_Environment.m_Screen.IsCursorInsideWindow(), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(PlayerLoopTest, TheTargetFrameRateIsStoredAndHandedToTheShell) {
    EXPECT_EQ(GetTargetFrameRate(), -1);
    SetTargetFrameRate(30);
    EXPECT_EQ(GetTargetFrameRate(), 30);
    SetTargetFrameRate(-1);
    const Steps expected = {"target frame rate 30", "target frame rate -1"};
    EXPECT_EQ(RecordedSteps(), expected);
}

} // namespace
} // namespace Orvex
