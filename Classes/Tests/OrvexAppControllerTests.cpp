/*
 * Runs the app controller on a headless back end through launch, the start queued for a later
 * turn, frames driven by the display link, pausing, and the ways the process ends. A shell fixture
 * installs a fake device, a screen manager and a recording shell in process-wide slots, so tests
 * can count rendered frames, presents and graphics starts. Most of these counts build on the start
 * itself, which renders two frames and presents one. Cases that end the process run as death tests
 * in a child, where the console is sent to standard error to be matched.
 */
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/OrvexMain.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/ShellOperations.h"
#include "Classes/Tests/PresentingDevice.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/DisplayLink.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/SystemLog.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Counts what the spine asks of the shell areas above it; the device failure is switchable.
class RecordingShell : public ShellOperations {
public:
    bool InitializeGfxDevice() override { return m_DeviceSucceeds; }
    void UpdateDisplayListInEngine() override { ++m_GraphicsStarts; }
    void NoteFrameStatistics(const PresentFrameRecord& record) override {
        ++m_FrameRecords;
        m_LastFrame = record;
    }
    void PresentDisplays() override {
        ++m_Presents;
        if (m_LogFrames)
            SystemLog::Write("frame presented");
    }
    // Logs under the same switch as the present, so the quit test can read the order of the two
    // from the output.
    void TeardownRendering() override {
        if (m_LogFrames)
            SystemLog::Write("frame teardown");
    }

    bool m_DeviceSucceeds = true;
    // Off by default; the quit test turns it on inside its child process.
    bool m_LogFrames = false;
    int m_GraphicsStarts = 0;
    int m_Presents = 0;
    int m_FrameRecords = 0;
    PresentFrameRecord m_LastFrame = {};
};

class ShellTest : public testing::Test {
protected:
    ShellTest() {
        CreateDirectoryIfMissing(m_Bundle.Path("Data"));
        WriteTestFile(m_Bundle.Path("Data/mainData"), "");
        SetDataFolderOverride(m_Bundle.Path("Data"));
        Image::SetMainBundleFolder("");
        // The real player settings class in its slot, so that launch reads its orientation fields.
        GetManagerContext().m_ManagerClassIDs[kPlayerSettingsSlot] = PlayerSettings::kClassID;
        std::vector<FakeFileObject>& file = m_Environment.m_Persistent.m_Files["mainData"];
        // Builds one fake object per manager slot with the identifier 1000 + 2 * slot, so slot 3
        // gets 1006. Slots whose class is -1 have no manager and get no object, but the numbering
        // still skips their place.
        for (int32_t slot = 0; slot <= kPhysics2DSettingsSlot; ++slot) {
            const int32_t classID =
                slot == kPlayerSettingsSlot ? PlayerSettings::kClassID : kTestManagerClassIDs[slot];
            if (classID != -1)
                file.push_back(FakeFileObject{1000 + 2 * slot, classID, classID});
        }
        SetGfxDevice(&m_Device);
        SetScreenManager(&m_Screen);
        SetShellOperations(&m_Shell);
        RenderingApiSelection::Reset();
        // -1 means no target. The rate is process-wide, and the interval tests change it, so every
        // case begins by setting it back.
        SetTargetFrameRate(-1);
    }

    ~ShellTest() override {
        // The phone screen a started player made, and this case's screen, go with the case.
        CleanupScreenManager();
        // The slots point at members of this fixture. This body runs before the members are
        // destroyed, so nothing is left pointing at them.
        SetScreenManager(nullptr);
        SetShellOperations(nullptr);
        SetDataFolderOverride("");
        Image::SetMainBundleFolder("");
        RenderingApiSelection::Reset();
    }

    OrvexAppController& Controller() {
        // The cast is unchecked: call this after a launch, and with a delegate class that derives
        // from OrvexAppController.
        return *static_cast<OrvexAppController*>(m_BackEnd.GetApplication().GetDelegate());
    }

    // Launched, activated and started one turn later.
    OrvexAppController& Start() {
        EXPECT_TRUE(m_BackEnd.Launch("OrvexAppController"));
        // The launch only queues the engine start; draining the loop is what runs it.
        m_BackEnd.RunUntilIdle();
        return Controller();
    }

    TemporaryFolder m_Bundle;
    PlayerTestEnvironment m_Environment;
    PresentingDevice m_Device;
    ScreenManager m_Screen;
    RecordingShell m_Shell;
    // Declared last and therefore destroyed first, while the device, screen and shell that its
    // frames use still exist.
    HeadlessBackEnd m_BackEnd;
};

TEST_F(ShellTest, StartsGraphicsOneTurnAfterTheFirstActivationOnly) {
    ConsoleCapture console;
    ASSERT_TRUE(m_BackEnd.Launch("OrvexAppController"));
    EXPECT_EQ(console.GetText(), "-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n");
    OrvexAppController& controller = Controller();
    EXPECT_TRUE(controller.IsStartScheduled());
    EXPECT_FALSE(controller.IsEngineStarted());

    // A second activation before the start has run schedules nothing; a second start would stop the
    // program.
    m_BackEnd.GetApplication().BecomeActive();
    EXPECT_EQ(m_Shell.m_GraphicsStarts, 0);
    // One turn is enough to run the queued start, and the later drain shows that the second
    // activation left no other start behind it.
    EXPECT_TRUE(m_BackEnd.RunOneTurn());
    EXPECT_EQ(m_Shell.m_GraphicsStarts, 1);
    EXPECT_TRUE(controller.IsEngineStarted());
    EXPECT_TRUE(controller.IsGraphicsInitialized());
    m_BackEnd.RunUntilIdle();
    EXPECT_EQ(m_Shell.m_GraphicsStarts, 1);
}

// The bundle's files (its information file, the hub's pages and texts) are read from the folder the
// data lies in, wherever the program was started from.
TEST_F(ShellTest, TheLaunchNamesTheFolderTheDataLiesInAsTheMainBundle) {
    ASSERT_TRUE(m_BackEnd.Launch("OrvexAppController"));
    EXPECT_EQ(Image::GetMainBundleFolder(), m_Bundle.Path());
}

TEST_F(ShellTest, TheMainQueueRunsOnTheApplicationsLoopFromTheLaunch) {
    // Unbinding the queue first makes the test depend on the launch: a loop left bound by an
    // earlier case cannot make it pass.
    DispatchQueue::SetMainRunLoop(nullptr);
    ASSERT_TRUE(m_BackEnd.Launch("OrvexAppController"));
    bool ran = false;
    DispatchQueue::GetMainQueue().Async([&ran] { ran = true; });
    EXPECT_FALSE(ran) << "a later turn of the loop, not the caller's";
    m_BackEnd.RunUntilIdle();
    EXPECT_TRUE(ran);
}

TEST_F(ShellTest, TheGameUIFrameIsRenderedUnshownAndTheNextRepaintIsPresented) {
    Start();
    // The start renders two frames, but the first is not shown, hence a single present. Later
    // tests use these numbers as their baseline.
    EXPECT_EQ(m_Device.m_Frames, 2);
    EXPECT_EQ(m_Shell.m_Presents, 1);
}

// The unshown frame's statistics reach the shell too; each word comes from its own counter.
TEST_F(ShellTest, EveryFinishedFrameHandsTheShellTheDevicesStatistics) {
    Start();
    EXPECT_EQ(m_Shell.m_FrameRecords, 2);
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.AddDrawCall(12, 24);
    stats.AddDrawCall(2, 4);
    stats.AddBatch(2, 14, 28);
    // This value is 2^32 + 5, more than one 32-bit word holds. The record splits it into a low
    // word of 5 and a high word of 1, the fifth and sixth counters expected below; the batch ticks
    // of 7 follow them.
    stats.AddDrawTicks(0x100000005u);
    stats.AddBatchTicks(7);
    m_Device.PresentFrame();
    const PresentFrameRecord& frame = m_Shell.m_LastFrame;
    EXPECT_EQ(std::vector<uint32_t>(std::begin(frame.deviceFrameStats), std::end(frame.deviceFrameStats)),
              (std::vector<uint32_t>{2, 14, 14, 28}));
    EXPECT_EQ(std::vector<uint32_t>(std::begin(frame.deviceCounters), std::end(frame.deviceCounters)),
              (std::vector<uint32_t>{1, 2, 14, 28, 5, 1, 7, 0, 0, 0}));
}

TEST_F(ShellTest, TheDisplayLinkIsMadeForTheTargetFrameRateWithThirtyForNoTarget) {
    OrvexAppController& controller = Start();
    EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), 2);
    struct Case {
        int32_t rate;
        int expectedInterval;
    };
    // The interval is 60 divided by the rate, rounded down and never below 1: 20 gives 3, 45 gives
    // 1, and 100 would give 0 but is raised to 1. Rates of 0 and -1 count as 30 and give 2.
    const Case cases[] = {{-1, 2}, {0, 2}, {20, 3}, {30, 2}, {45, 1}, {60, 1}, {100, 1}};
    for (const Case& c : cases) {
        SetTargetFrameRate(c.rate);
        controller.CreateDisplayLink();
        EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), c.expectedInterval) << c.rate;
    }
}

TEST_F(ShellTest, AChangedTargetFrameRateSetsTheIntervalWithEveryRefreshForNoTarget) {
    OrvexAppController& controller = Start();
    struct Case {
        int32_t rate;
        int expectedInterval;
    };
    // Here 0 and -1 give 1, unlike at creation, where they give 2. Positive rates follow the same
    // division: 59 gives 60 / 59, which is 1.
    const Case cases[] = {{30, 2}, {0, 1}, {-1, 1}, {100, 1}, {20, 3}, {59, 1}};
    for (const Case& c : cases) {
        CallbackFramerateChangeShim(c.rate);
        EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), c.expectedInterval) << c.rate;
    }
}

TEST_F(ShellTest, UnsetTargetRendersOneFramePerTwoRefreshes) {
    Start();
    const int before = m_Device.m_Frames;
    // With no target the link fires on every second refresh, so 8 refreshes make 4 frames, each of
    // them presented on top of the one present from the start.
    m_BackEnd.RunRefreshes(8);
    EXPECT_EQ(m_Device.m_Frames - before, 4);
    EXPECT_EQ(m_Shell.m_Presents, 1 + 4);
}

TEST_F(ShellTest, AFrameLastingThreeIntervalsYieldsOneFrame) {
    Start();
    const int before = m_Device.m_Frames;
    // The link fires and queues its frame; the loop is busy for three intervals before it runs it.
    m_BackEnd.GetManualClock()->Advance(2);
    // Six refreshes are three intervals of two. The frame queued by the first firing has not run
    // yet, and the firings missed meanwhile add no frames of their own, so the device sees one.
    m_BackEnd.GetManualClock()->Advance(6);
    m_BackEnd.RunUntilIdle();
    EXPECT_EQ(m_Device.m_Frames - before, 1);
    // One further interval gives one further frame, so the busy spell does not leave the link
    // stuck.
    m_BackEnd.RunRefreshes(2);
    EXPECT_EQ(m_Device.m_Frames - before, 2);
}

TEST_F(ShellTest, ResigningPausesFocusesOffAndPresentsOneForcedFrameThenRendersNothing) {
    OrvexAppController& controller = Start();
    ConsoleCapture console;
    m_BackEnd.GetApplication().ResignActive();
    EXPECT_EQ(console.GetText(), "-> applicationWillResignActive()\n");
    EXPECT_TRUE(controller.IsPaused());
    EXPECT_TRUE(controller.HasResignedActive());
    // Two frames from the start plus the forced one make 3, and the presents go from 1 to 2. The
    // refreshes that follow must leave the frame count there.
    EXPECT_EQ(m_Device.m_Frames, 3);
    EXPECT_EQ(m_Shell.m_Presents, 2);

    m_BackEnd.RunRefreshes(6);
    EXPECT_EQ(m_Device.m_Frames, 3);

    console.Clear();
    m_BackEnd.GetApplication().BecomeActive();
    EXPECT_EQ(console.GetText(), "-> applicationDidBecomeActive()\n");
    EXPECT_FALSE(controller.IsPaused());
    EXPECT_FALSE(controller.HasResignedActive());
    // Two refreshes are one interval, so exactly one frame follows the return to active.
    m_BackEnd.RunRefreshes(2);
    EXPECT_EQ(m_Device.m_Frames, 4);
    EXPECT_EQ(m_Shell.m_Presents, 3);
}

TEST_F(ShellTest, ResigningBeforeTheQueuedStartDropsItsPresentsAndItsFramesUntilActive) {
    ASSERT_TRUE(m_BackEnd.Launch("OrvexAppController"));
    // The start is still queued at this point. It runs in the drain below although the application
    // is inactive: the engine starts, but nothing is presented.
    m_BackEnd.GetApplication().ResignActive();
    m_BackEnd.RunUntilIdle();
    OrvexAppController& controller = Controller();
    EXPECT_TRUE(controller.IsEngineStarted());
    EXPECT_EQ(m_Shell.m_Presents, 0);
    // Taken as the baseline, because the start may render while inactive; what matters is that
    // refreshes add nothing until the application is active again.
    const int started = m_Device.m_Frames;
    m_BackEnd.RunRefreshes(4);
    EXPECT_EQ(m_Device.m_Frames, started);

    m_BackEnd.GetApplication().BecomeActive();
    m_BackEnd.RunRefreshes(2);
    EXPECT_EQ(m_Device.m_Frames, started + 1);
    EXPECT_EQ(m_Shell.m_Presents, 1);
}

TEST_F(ShellTest, PausedForAModalViewRunsNoFrames) {
    OrvexAppController& controller = Start();
    // This pause comes without resigning active and forces no frame, so the count stays at the
    // start's 2.
    controller.SetPaused(true);
    EXPECT_TRUE(controller.IsPaused());
    m_BackEnd.RunRefreshes(4);
    EXPECT_EQ(m_Device.m_Frames, 2);
    controller.SetPaused(false);
    m_BackEnd.RunRefreshes(2);
    EXPECT_EQ(m_Device.m_Frames, 3);
}

TEST_F(ShellTest, BackgroundForegroundAndMemoryWarningPrintTheirLines) {
    Start();
    ConsoleCapture console;
    Application& application = m_BackEnd.GetApplication();
    application.EnterBackground();
    application.EnterForeground();
    application.ReceiveMemoryWarning();
    EXPECT_EQ(console.GetText(), "-> applicationDidEnterBackground()\n"
                                 "-> applicationWillEnterForeground()\n"
                                 "WARNING -> applicationDidReceiveMemoryWarning()\n");
    // 30 is 2 + 4 + 8 + 16, the bits for orientations 1 to 4, which is UIKit's mask for all
    // interface orientations.
    EXPECT_EQ(Controller().SupportedInterfaceOrientationsForWindow(), 30);
}

TEST_F(ShellTest, LaunchAllowsTheSettingsRotationsAndRequestsTheDefaultOrientation) {
    ASSERT_TRUE(m_BackEnd.Launch("OrvexAppController"));
    // The settings' defaults: every rotation allowed, auto-rotation; the engine's start-up has put
    // the phone screen in place of the fixture's.
    EXPECT_EQ(GetScreenManager().GetAllowedOrientations(), 15u);
    EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), 5);
}

TEST_F(ShellTest, StartOrientationTakesEachAllowedRotationBitAndReadsAnUnknownOrientationAsAutoRotation) {
    auto* settings = static_cast<PlayerSettings*>(
        Object::Produce(PlayerSettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    ASSERT_NE(settings, nullptr);
    SetManagerInContext(kPlayerSettingsSlot, settings);
    struct Case {
        bool portrait, upsideDown, landscapeRight, landscapeLeft;
        int32_t stored;
        uint32_t allowed;
        int32_t requested;
    };
    // Each allowed bit is 1 << (orientation - 1). The landscape pair is crossed: landscape right
    // sets bit 8 and stored 2 requests 4, while landscape left sets bit 4 and stored 3 requests 3.
    // With no rotation allowed the mask is 0, and the unknown values 9 and -3 both request 5,
    // auto-rotation.
    const Case cases[] = {
        {true, false, false, false, 0, 1, 1},  {false, true, false, false, 1, 2, 2},
        {false, false, true, false, 2, 8, 4},  {false, false, false, true, 3, 4, 3},
        {false, false, false, false, 9, 0, 5}, {true, true, true, true, -3, 15, 5},
    };
    for (const Case& c : cases) {
        settings->m_AllowedAutorotateToPortrait = c.portrait;
        settings->m_AllowedAutorotateToPortraitUpsideDown = c.upsideDown;
        settings->m_AllowedAutorotateToLandscapeRight = c.landscapeRight;
        settings->m_AllowedAutorotateToLandscapeLeft = c.landscapeLeft;
        settings->m_DefaultScreenOrientation = c.stored;
        ApplyStartOrientation(*settings);
        EXPECT_EQ(m_Screen.GetAllowedOrientations(), c.allowed) << c.stored;
        EXPECT_EQ(m_Screen.GetRequestedOrientation(), c.requested) << c.stored;
    }
}

TEST(EarlyProcessInit, SetsTheSystemVersionFlagsAndPointsConfigurationIntoTheApplicationsDocuments) {
    TemporaryFolder home;
    SetApplicationHomeOverride(home.Path());
    struct Case {
        const char* version;
        uint8_t flags[5];
    };
    // Version parts compare as numbers: 8.10 counts as later than 8.2 because 10 exceeds 2, where
    // a comparison of text would put it earlier. 8.1 sets the 8.1 flag but not the 8.2 one.
    const Case cases[] = {
        {"5.1.1", {0, 0, 0, 0, 0}}, {"6.0", {1, 0, 0, 0, 0}},  {"7.1.2", {1, 1, 0, 0, 0}},
        {"8.1", {1, 1, 1, 1, 0}},   {"8.10", {1, 1, 1, 1, 1}}, {"9.0", {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        DeviceRecord::GetCurrent().SetSystemVersion(c.version);
        OrvexEarlyProcessInit();
        const OrvexSystemFlags& flags = GetOrvexSystemFlags();
        const uint8_t seen[5] = {flags.isOS60OrLater, flags.isOS70OrLater, flags.isOS80OrLater,
                                 flags.isOS81OrLater, flags.isOS82OrLater};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(seen[i], c.flags[i]) << c.version << " flag " << i;
        // The result is 1 only if the lowest bit is set in all three capabilities, whatever the
        // version.
        EXPECT_EQ(flags.capabilities[0] & flags.capabilities[1] & flags.capabilities[2], 1);
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(configHome, nullptr);
    EXPECT_EQ(std::string(configHome), home.Path("Documents"));
    // The hook, the system version and the home override belong to the whole process, so they are
    // put back for the tests that follow.
    SetLogConsoleHook(nullptr);
    DeviceRecord::GetCurrent().Reset();
    SetApplicationHomeOverride("");
}

TEST(StartOrientation, StoredDefaultOrientationMapsToARequestWithAutoRotationForUnknownValues) {
    struct Case {
        int32_t stored;
        int32_t requested;
    };
    // Only 0 to 3 name a fixed orientation. 0 and 1 move up by one, 2 becomes 4 and 3 stays 3;
    // everything else, negative or large, becomes 5.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {5, 5}, {-1, 5}, {1000, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(RequestedOrientationFromSetting(c.stored), c.requested) << c.stored;
}

// Cases before it leave the engine's threads running, which a forked child cannot stop for the leak
// check at its exit, so the dying child starts afresh.
class ShellDeathTest : public ShellTest {
protected:
    void SetUp() override {
        // In this style the child runs the test program again from its beginning up to the death
        // statement, so the fixture and the lines ahead of the statement run in the child as well.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ShellTest::SetUp();
    }
};

// Console lines on standard error, where a death test reads them.
void RouteConsoleToStandardError() {
    SetLogConsoleHook(OrvexSystemLogHook);
}

TEST_F(ShellDeathTest, AFailedEngineStartPrintsItsTextAndExitsWithStatusOne) {
    m_Environment.m_Loading.m_EngineStartSucceeds = false;
    // The engine starts within the launch itself, so this failure needs no turn of the loop. The
    // console is rerouted inside the statement, which leaves the parent's console as it was.
    EXPECT_EXIT(
        {
            RouteConsoleToStandardError();
            m_BackEnd.Launch("OrvexAppController");
        },
        testing::ExitedWithCode(1), "   engine intialization failed\n");
}

TEST_F(ShellDeathTest, AFailedDeviceOrGraphicsStartPrintsItsTextAndExitsWithStatusOne) {
    m_Shell.m_DeviceSucceeds = false;
    // The device is made in the queued start, so the statement has to drain the loop through
    // Start; the launch alone would not reach the failure.
    EXPECT_EXIT(
        {
            RouteConsoleToStandardError();
            Start();
        },
        testing::ExitedWithCode(1), "   gfx device intialization failed\n");
    // The device must succeed again, or its failure would end the child before the graphics start
    // is tried.
    m_Shell.m_DeviceSucceeds = true;
    m_Environment.m_Loading.m_GraphicsStartSucceeds = false;
    EXPECT_EXIT(
        {
            RouteConsoleToStandardError();
            Start();
        },
        testing::ExitedWithCode(1), "   gfx intialization failed\n");
}

TEST_F(ShellDeathTest, AQuitRequestExitsWithStatusZeroAfterItsFrameWithoutTheTeardown) {
    // Two refreshes run the one frame that sees the quit request. Its teardown line comes before
    // its present line, and the closing $ demands that nothing is written after them. The switch
    // is set before Start, so earlier frames log too, which the pattern allows because it need not
    // match from the beginning.
    EXPECT_EXIT(
        {
            m_Shell.m_LogFrames = true;
            Start();
            GetInputManager()->SetShouldQuit(true);
            m_BackEnd.RunRefreshes(2);
        },
        testing::ExitedWithCode(0), "frame teardown\nframe presented\n$");
}

TEST_F(ShellDeathTest, TerminatePrintsItsLineAndShutsTheEngineDown) {
    // Terminate returns to its caller, so the statement exits by itself with 0. Before that it
    // writes the last recorded shutdown step, which lets the parent check how far the shutdown
    // got.
    EXPECT_EXIT(
        {
            Start();
            RouteConsoleToStandardError();
            m_BackEnd.GetApplication().Terminate();
            SystemLog::Write("steps: %s", RecordedSteps().back().c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "-> applicationWillTerminate\\(\\)\n.*steps: release hardware report");
}

TEST_F(ShellDeathTest, StartingTwiceStopsAtTheAssertion) {
    OrvexAppController& controller = Start();
    // The pattern is a regular expression, so the brackets in the message are escaped; otherwise
    // they would be read as a set of characters.
    EXPECT_DEATH(controller.StartOrvex(m_BackEnd.GetApplication()),
                 "\\[OrvexAppController startOrvex:\\] called after Orvex has been initialized");
}

// A script that asks to quit as soon as the engine runs, from a controller that takes the shell's
// place by name.
class QuitAtOnceController : public OrvexAppController {
public:
    // Runs once the input manager exists but before the first frame, so the flag is already set
    // when that frame looks at it.
    void PreStartOrvex() override {
        SystemLog::Write("quit requested before the first frame");
        GetInputManager()->SetShouldQuit(true);
    }
};

// The constant exists for its initializer, which registers the class before main runs so that the
// program can find it by name. The test checks the result before relying on it.
const bool s_QuitAtOnceRegistered = ApplicationDelegateRegistry::Register(
    "QuitAtOnceController", [] { return std::unique_ptr<ApplicationDelegate>(new QuitAtOnceController()); });

void RunProgramWithController(const char* className) {
    // The name has to be set before the program starts, because the delegate is created from it at
    // launch. These changes to process-wide state stay in the child.
    SetAppControllerClassName(className);
    unsetenv("DISPLAY");
    // The array ends with a null pointer, as C programs expect of their arguments, and the count
    // of 2 leaves it out.
    static const char* s_Arguments[] = {"program", "-batchmode", nullptr};
    OrvexMain(2, const_cast<char**>(s_Arguments));
    // The quit ends the process inside the frame, before the program returns.
    std::exit(3);
}

TEST_F(ShellDeathTest, TheProgramRunsTheNamedControllerUntilAQuitEndsItWithStatusZero) {
    ASSERT_TRUE(s_QuitAtOnceRegistered);
    // A return from the program would give status 3, so 0 proves that the quit ended it. The
    // pattern also fixes the order: modules are registered before the controller's hook runs.
    EXPECT_EXIT(RunProgramWithController("QuitAtOnceController"), testing::ExitedWithCode(0),
                "Native modules registered.*quit requested before the first frame");
}

} // namespace
} // namespace Orvex
