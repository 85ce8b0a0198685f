/*
 * Turns the main view of a simulated phone through orientation requests and checks the view's
 * size, the root controller's class and the frames drawn and presented. The fixture installs its
 * device, shell and settings objects before a test body runs; Start then launches the app, whose
 * view hooks come back through ViewShell to the controller under test. A test has to choose the
 * system version before Start, because the kind of root controller depends on it. Requests go to
 * the screen manager and are applied by CheckOrientationRequest, except where a test enables an
 * orientation directly. The death tests use bare controllers and no launch.
 */
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/ShellOperations.h"
#include "Classes/Tests/PresentingDevice.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/OrvexViewControllerBase.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/ClassMethodTable.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// A controller that takes the test's window in place of the main display's.
class TestAppController : public OrvexAppController {
public:
    // Keeps only the address, so the window has to outlive the controller's use of it.
    void UseWindow(Window& window) { m_Window = &window; }
};

// Static initialization registers the factory, so the name is known before a test passes the same
// string to Launch. Nothing reads the bool; it exists to run the call.
[[maybe_unused]] const bool s_Registered = ApplicationDelegateRegistry::Register(
    "TestAppController", [] { return std::unique_ptr<ApplicationDelegate>(new TestAppController()); });

// The cast is unchecked. It holds because the launched instance comes from the factory registered
// above.
TestAppController& Controller() {
    return *static_cast<TestAppController*>(OrvexAppController::GetInstance());
}

// The spine's view hooks sent to the view handling, as the program's shell does; presents counted.
class ViewShell : public ShellOperations {
public:
    explicit ViewShell(Window& window) : m_Window(window) {}

    // CreateViewHierarchy stops the program if the window or the view is missing, so both are
    // supplied here, ahead of that hook.
    void InitializeDisplays() override {
        Controller().UseWindow(m_Window);
        Controller().InitOrvexView();
    }
    void CreateViewHierarchy() override { Controller().CreateViewHierarchy(); }
    // The qualified call reaches the namespace's function. Unqualified, the name would find the
    // member below, which calls back into this method, and the two would recurse without end.
    void ReleaseViewHierarchy() override {
        StopLoadingIndicator();
        Orvex::RemoveSplashScreen();
    }
    // Does nothing when no splash controller exists.
    void UpdateOrientationFromSplashController() override {
        if (SplashScreenController* splash = SplashScreenController::Instance())
            Controller().UpdateOrientationFromController(*splash);
    }
    // The root controller is dereferenced without a test, so it must be installed before this hook
    // runs.
    void UpdateOrientationFromRootController() override {
        Controller().UpdateOrientationFromController(*Controller().GetRootViewController());
    }
    void RemoveSplashScreen() override { ReleaseViewHierarchy(); }
    void InstallRootView() override { Controller().InstallRootView(); }
    void EnableViewAnimations() override { View::SetAnimationsEnabled(true); }
    void RecreateMainSurface() override { OrvexGetMainView()->RecreateGLESSurface(); }
    void RecreateMainSurfaceIfNeeded() override { OrvexGetMainView()->RecreateGLESSurfaceIfNeeded(); }
    void CheckOrientationRequest() override { Controller().CheckOrientationRequest(); }
    // Shows nothing; tests compare the count before and after a turn.
    void PresentDisplays() override { ++m_Presents; }

    Window& m_Window;
    int m_Presents = 0;
};

// Counts surface re-creations and orientation notices.
class CountingRenderDelegate : public RenderPluginDelegate {
public:
    // The two names pair with the two overrides below, each ending in a colon for its single
    // argument.
    CountingRenderDelegate() {
        DeclareResponds({"onBeforeMainDisplaySurfaceRecreate:", "onOrientationChange:"});
    }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) override { ++m_Recreates; }
    void OnOrientationChange(int32_t orientation) override { m_Orientations.push_back(orientation); }

    int m_Recreates = 0;
    // In order of arrival, so back() is the latest notice.
    std::vector<int32_t> m_Orientations;
};

// The phone these cases turn, 375 x 667 points at scale 2, whatever an earlier case configured.
Rect PhoneScreenBounds() {
    // The main screen is shared by the tests of this process, so it is configured again before its
    // bounds are read. In pixels it is 750 x 1334.
    Screen::GetMainScreen().Configure(Size{375.0f, 667.0f}, 2.0f);
    return Screen::GetMainScreen().GetBounds();
}

// The fields are built before the constructor body and destroyed after the destructor body, so the
// global pointers set to m_Device and m_Shell are installed once those objects exist.
class ViewHandlingTest : public testing::Test {
protected:
    ViewHandlingTest() {
        SetApplicationHomeOverride(m_Home.Path());
        CreateDirectoryIfMissing(m_Bundle.Path("Data"));
        // The file on disk stays empty; the objects listed under this name are put into the
        // environment's fake files below.
        WriteTestFile(m_Bundle.Path("Data/mainData"), "");
        SetDataFolderOverride(m_Bundle.Path("Data"));
        // The real settings classes in their slots: the view handling reads both.
        GetManagerContext().m_ManagerClassIDs[kPlayerSettingsSlot] = PlayerSettings::kClassID;
        GetManagerContext().m_ManagerClassIDs[kQualitySettingsSlot] = QualitySettings::kClassID;
        std::vector<FakeFileObject>& file = m_Environment.m_Persistent.m_Files["mainData"];
        // Gives each manager slot that has a class one object in mainData. The identifiers are
        // 1000 + 2 * slot, so slots 0, 1 and 2 get 1000, 1002 and 1004 and none collide. The
        // player and quality slots use the same real class IDs that were just put in the manager
        // context.
        for (int32_t slot = 0; slot <= kPhysics2DSettingsSlot; ++slot) {
            int32_t classID = kTestManagerClassIDs[slot];
            if (slot == kPlayerSettingsSlot)
                classID = PlayerSettings::kClassID;
            else if (slot == kQualitySettingsSlot)
                classID = QualitySettings::kClassID;
            // A class ID of -1 marks a slot without a manager, which gets no object.
            if (classID != -1)
                file.push_back(FakeFileObject{1000 + 2 * slot, classID, classID});
        }
        SetGfxDevice(&m_Device);
        SetShellOperations(&m_Shell);
        RenderingApiSelection::Reset();
        for (const char* className : {"OrvexDefaultViewController", "OrvexViewControllerBase"})
            ClassMethodTable::RemoveClass(className);
    }

    ~ViewHandlingTest() override {
        // The splash the launch presented shows on this case's window.
        RemoveSplashScreen();
        // m_Shell is destroyed after this body, so the global pointer to it is cleared while the
        // object still exists.
        SetShellOperations(nullptr);
        SetDataFolderOverride("");
        RenderingApiSelection::Reset();
        CleanupScreenManager();
        View::SetAnimationsEnabled(true);
    }

    // Has to come before Start. The early initialization is run again after each change of
    // version, which lets a single test step through several versions.
    void UseSystemVersion(const char* version) {
        DeviceRecord::GetCurrent().SetSystemVersion(version);
        OrvexEarlyProcessInit();
    }

    // Launched, activated and started one turn later, then turned to portrait.
    TestAppController& Start() {
        EXPECT_TRUE(m_BackEnd.Launch("TestAppController"));
        m_BackEnd.RunUntilIdle();
        TestAppController& controller = Controller();
        // Attached after the launch, so its counters leave the launch out. The portrait request
        // that follows can still add to them, which is why tests take their baselines after Start
        // returns.
        controller.SetRenderDelegate(m_Delegate);
        Request(1);
        controller.CheckOrientationRequest();
        return controller;
    }

    // Values 1 to 4 are portrait, upside down, landscape left and landscape right; 5 asks for auto
    // rotation.
    void Request(int32_t orientation) { GetScreenManager().RequestOrientation(orientation); }

    Size MainViewSize() { return OrvexGetMainView()->GetBounds().size; }

    TemporaryFolder m_Home;
    TemporaryFolder m_Bundle;
    PlayerTestEnvironment m_Environment;
    PresentingDevice m_Device;
    // Declared ahead of m_Shell, which binds a reference to it in its own initializer.
    Window m_Window{PhoneScreenBounds()};
    ViewShell m_Shell{m_Window};
    // The fixture keeps its own share, so the counters stay readable whatever the controller does
    // with the delegate.
    std::shared_ptr<CountingRenderDelegate> m_Delegate = std::make_shared<CountingRenderDelegate>();
    HeadlessBackEnd m_BackEnd;
};

TEST_F(ViewHandlingTest,
       AForcedQuarterTurnRotatesTheMainViewUnderTheFixedControllerAndShowsOnlyTheFrameAfter) {
    UseSystemVersion("8.2");
    TestAppController& controller = Start();
    ASSERT_EQ(MainViewSize(), (Size{375.0f, 667.0f}));
    EXPECT_EQ(OrvexGetContentOrientation(), 1);
    const int frames = m_Device.m_Frames;
    const int presents = m_Shell.m_Presents;
    const int recreates = m_Delegate->m_Recreates;

    Request(3);
    controller.CheckOrientationRequest();

    EXPECT_EQ(MainViewSize(), (Size{667.0f, 375.0f}));
    EXPECT_EQ(OrvexGetContentOrientation(), 3);
    EXPECT_NE(dynamic_cast<OrvexLandscapeLeftOnlyViewController*>(controller.GetRootViewController()),
              nullptr);
    EXPECT_EQ(m_Window.GetRootViewController(), controller.GetRootViewController());
    EXPECT_EQ(m_Delegate->m_Recreates - recreates, 1);
    // The frame that fills the new surface stays unseen; the one after the rotation is shown.
    EXPECT_EQ(m_Device.m_Frames - frames, 2);
    EXPECT_EQ(m_Shell.m_Presents - presents, 1);
    const ScreenManagerIPhone::Record& screen = GetScreenManagerIPhone()->GetRecord();
    // The record is in pixels: 667 points at scale 2 give 1334, and 375 give 750.
    EXPECT_EQ(screen.systemWidth, 1334);
    EXPECT_EQ(screen.systemHeight, 750);
    EXPECT_EQ(m_Delegate->m_Orientations.back(), 3);
}

// Upside down has the same width and height as portrait, so the surface still fits: only the
// controller's class and the content orientation change, and no frame is drawn.
TEST_F(ViewHandlingTest, AHalfTurnTurnsTheControllerButMakesNoNewSurface) {
    UseSystemVersion("8.2");
    TestAppController& controller = Start();
    const int frames = m_Device.m_Frames;
    const int recreates = m_Delegate->m_Recreates;

    Request(2);
    controller.CheckOrientationRequest();

    EXPECT_EQ(MainViewSize(), (Size{375.0f, 667.0f}));
    EXPECT_EQ(OrvexGetContentOrientation(), 2);
    EXPECT_NE(dynamic_cast<OrvexPortraitUpsideDownOnlyViewController*>(controller.GetRootViewController()),
              nullptr);
    EXPECT_EQ(m_Delegate->m_Recreates, recreates);
    EXPECT_EQ(m_Device.m_Frames, frames);
}

TEST_F(ViewHandlingTest, BeforeOS8AFixedRequestRotatesTheViewUnderTheAutoRotatingController) {
    UseSystemVersion("7.1");
    TestAppController& controller = Start();

    Request(4);
    controller.CheckOrientationRequest();

    EXPECT_EQ(MainViewSize(), (Size{667.0f, 375.0f}));
    EXPECT_EQ(OrvexGetContentOrientation(), 4);
    ViewController* root = controller.GetRootViewController();
    ASSERT_NE(dynamic_cast<OrvexDefaultViewController*>(root), nullptr);
    // Before 8 the fixed request shows in the default controller's mask instead of in a new class:
    // orientation 4 gives 1 << 4 = 16.
    EXPECT_EQ(root->SupportedInterfaceOrientations(), 16);
}

TEST_F(ViewHandlingTest, AutoRotationInstallsItsControllerOnceAndAgainAfterAFixedOrientation) {
    UseSystemVersion("8.2");
    TestAppController& controller = Start();
    EXPECT_FALSE(controller.IsAutoRotationControllerInstalled());

    Request(5);
    controller.CheckOrientationRequest();
    ViewController* autoRotating = controller.GetRootViewController();
    EXPECT_NE(dynamic_cast<OrvexDefaultViewController*>(autoRotating), nullptr);
    EXPECT_TRUE(controller.IsAutoRotationControllerInstalled());
    // A second check with no new request must leave the very same controller in place, hence the
    // pointer comparison.
    controller.CheckOrientationRequest();
    EXPECT_EQ(controller.GetRootViewController(), autoRotating);

    // A fixed orientation replaces the controller and clears the installed flag; were the flag
    // left set, the next request for 5 could be taken as already served.
    Request(3);
    controller.CheckOrientationRequest();
    EXPECT_FALSE(controller.IsAutoRotationControllerInstalled());
    EXPECT_NE(dynamic_cast<OrvexLandscapeLeftOnlyViewController*>(controller.GetRootViewController()),
              nullptr);

    Request(5);
    controller.CheckOrientationRequest();
    EXPECT_TRUE(controller.IsAutoRotationControllerInstalled());
    EXPECT_NE(dynamic_cast<OrvexDefaultViewController*>(controller.GetRootViewController()), nullptr);
    EXPECT_EQ(m_Window.GetRootViewController(), controller.GetRootViewController());
}

TEST_F(ViewHandlingTest, AllowingTheDevicesOrientationTurnsTheAutoRotatingRootAndShowsTheNextFrame) {
    UseSystemVersion("8.2");
    TestAppController& controller = Start();
    Request(5);
    GetScreenManager().SetAllowedOrientations(1);
    controller.CheckOrientationRequest();
    // The device lies in landscape while only portrait is allowed, so the content stays at 1 until
    // the set changes.
    DeviceRecord::GetCurrent().SetOrientation(3);
    EXPECT_EQ(OrvexGetContentOrientation(), 1);
    const int frames = m_Device.m_Frames;
    const int presents = m_Shell.m_Presents;

    // The argument is a flag, not an orientation number: 4 is 1 << (3 - 1) and lets orientation 3
    // in. No CheckOrientationRequest follows, so this call alone has to turn the view.
    GetScreenManager().SetIsOrientationEnabled(4, true);

    EXPECT_EQ(MainViewSize(), (Size{667.0f, 375.0f}));
    EXPECT_EQ(OrvexGetContentOrientation(), 3);
    EXPECT_EQ(m_Device.m_Frames - frames, 2);
    EXPECT_EQ(m_Shell.m_Presents - presents, 1);
    // The device record outlives the test, so portrait is put back for the next one.
    DeviceRecord::GetCurrent().SetOrientation(1);
}

TEST_F(ViewHandlingTest, TheRootControllerIsFixedOnlyFromOS8) {
    struct Case {
        const char* version;
        int32_t orientation;
        const char* expectedClass;
    };
    const Case cases[] = {
        {"8.0", 1, "OrvexPortraitOnlyViewController"},
        {"8.0", 2, "OrvexPortraitUpsideDownOnlyViewController"},
        {"8.0", 3, "OrvexLandscapeLeftOnlyViewController"},
        {"8.0", 4, "OrvexLandscapeRightOnlyViewController"},
        {"7.1", 3, nullptr},
    };
    // No launch is needed, since the method only makes a controller and hands it back without
    // installing it.
    TestAppController controller;
    for (const Case& c : cases) {
        UseSystemVersion(c.version);
        const std::shared_ptr<ViewController> made =
            controller.CreateOrvexViewControllerForOrientation(c.orientation);
        // A null class name stands for a version that gets no fixed controller; the rest of the
        // loop would dereference the null result.
        if (c.expectedClass == nullptr) {
            EXPECT_EQ(made, nullptr) << c.version;
            continue;
        }
        ASSERT_NE(made, nullptr) << c.orientation;
        EXPECT_STREQ(made->GetClassName(), c.expectedClass);
        // One bit for the single orientation allowed: 3 gives 1 << 3 = 8.
        EXPECT_EQ(made->SupportedInterfaceOrientations(), int64_t{1} << c.orientation);
    }
}

using ViewHandlingDeathTest = ViewHandlingTest;

// A hierarchy that forgets what it must assign.
class ForgetfulController : public OrvexAppController {
public:
    explicit ForgetfulController(bool assignsView) : m_AssignsView(assignsView) {}
    void UseWindow(Window& window) { m_Window = &window; }

protected:
    // The root controller is left unassigned either way. With false the check on the root view
    // fails first; with true that check passes and the one on the root controller is reached.
    void CreateViewHierarchyImpl() override {
        if (m_AssignsView)
            m_RootView = GetOrvexView();
    }

private:
    bool m_AssignsView;
};

TEST_F(ViewHandlingDeathTest, TheHierarchyStopsOnWhatIsMissing) {
    UseSystemVersion("8.2");
    // Each death statement runs in a child process, so nothing it sets up reaches the next. The
    // cases supply one more piece each time: no view, a view without a window, then both with an
    // incomplete hierarchy.
    EXPECT_DEATH(ForgetfulController(true).CreateViewHierarchy(),
                 "_orvexView should be inited at this point");
    EXPECT_DEATH(
        {
            ForgetfulController controller(true);
            controller.InitOrvexView();
            controller.CreateViewHierarchy();
        },
        "_window should be inited at this point");
    for (const bool assignsView : {false, true}) {
        EXPECT_DEATH(
            {
                ForgetfulController controller(assignsView);
                controller.InitOrvexView();
                controller.UseWindow(m_Window);
                controller.CreateViewHierarchy();
            },
            assignsView ? "createViewHierarchyImpl must assign _rootController"
                        : "createViewHierarchyImpl must assign _rootView");
    }
    // 5 is auto rotation, which has no fixed controller.
    EXPECT_DEATH(TestAppController().CreateOrvexViewControllerForOrientation(5),
                 "bad ScreenOrientation provided");
}

} // namespace
} // namespace Orvex
