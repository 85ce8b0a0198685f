// Displays over real OpenGL ES contexts on headless screens: connections follow the screens, requests
// apply at the display's next present, scripts see exactly the connected screens, and screen
// handles that name no connection answer zeros.
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/Tests/BlitCopyTestShader.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Platform/Screen/EngineSurfaceEntryPoints.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/DisplayBindings.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Orvex {
namespace {

// The main screen: 64 x 48 points at scale 2.
constexpr Size kMainPoints{64.0f, 48.0f};
// At scale 2 this gives the 80 x 60 pixels that the external screen's expected sizes below rest
// on.
constexpr Size kExternalPoints{40.0f, 30.0f};

// One entry for each call of the script method RecreateDisplayList, in call order. The pointers
// are only compared as addresses, so an entry may outlive its screen. The fixture's SetUp empties
// it.
std::vector<std::vector<const void*>> g_DisplayLists;
// Lives from the environment's SetUp to its TearDown, so one device serves all the displays the
// tests make and destroy, and its cached state carries over from one test to the next.
std::unique_ptr<GfxDeviceGLES> g_Device;
// The blit onto a scaled display's screen buffer makes the screen's blit texture; it must go while
// the object model still stands.
std::unique_ptr<ScreenManager> g_ScreenManager;
// Optional so that it is built in SetUp, once the device is installed, and not at static
// initialisation, when there is no device.
std::optional<BlitCopyTestShader> g_Blit;
// Not owned here. FindEngineClass reads it without a check, so it has to be set before the
// scripting hooks are installed.
ManagedImage* g_EngineImage = nullptr;

// Native body for the script class Display: it adds no fields and only records what the engine
// passes to scripts.
struct DisplayScripts : ManagedObject {
    static void RecreateDisplayList(ManagedObject* list) {
        // The argument arrives as a managed object but is an array of IntPtr, as the method's
        // declared signature below says.
        ScriptingArray* array = ScriptingObjectToArray(reinterpret_cast<ScriptingObject*>(list));
        std::vector<const void*> screens;
        // Each element is pointer-sized and holds a screen's address as its value, so the
        // element's address is read through once to get the screen handle.
        for (int32_t index = 0; index < ScriptingArrayGetLength(array); ++index)
            screens.push_back(
                *static_cast<void**>(ScriptingArrayElementAddress(array, index, sizeof(void*))));
        // The handles are copied out of the managed array, so the record does not depend on how
        // long that array lives.
        g_DisplayLists.push_back(screens);
    }
};

// Passed to RegisterImage, which fills the image through it. The namespace and class name must
// match what FindEngineClass looks up.
void DefineEngineImage(ManagedImage& image) {
    ManagedClass* display = image.DefineClass<DisplayScripts>("OrvexEngine", "Display",
                                                              GetCoreClass(kCoreObject), kManagedTypePublic);
    // Declares void RecreateDisplayList(IntPtr[]): the parameter type is the rank 1 array class of
    // IntPtr. The native function reads its argument on that basis, so the two have to change
    // together.
    DefineManagedMethod<&DisplayScripts::RecreateDisplayList>(
        *display, "RecreateDisplayList", kManagedMethodPublic | kManagedMethodHideBySignature,
        GetCoreType(kCoreVoid), {GetCoreClass(kCoreIntPtr)->GetArrayClass(1)->GetType()});
}

// The second argument is ignored, so a missing class gives the same answer whatever the caller
// passes there.
ScriptingClass* FindEngineClass(const char* name, bool) {
    return reinterpret_cast<ScriptingClass*>(g_EngineImage->FindClass("OrvexEngine", name));
}

// The process chooses its API once; every display's context shares the launch context's objects.
class DisplayEnvironment : public testing::Environment {
public:
    // The order matters: the image is registered before the hook that searches it, the API is
    // selected before the device is created for it, and the launch context is current before
    // anything issues OpenGL ES calls. The blit shader and screen manager come after the device is
    // installed.
    void SetUp() override {
        InstallDisplayBindings();
        StartScriptingRuntime();
        g_EngineImage =
            ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", DefineEngineImage);
        ScriptingManagerHooks hooks;
        hooks.getEngineClass = &FindEngineClass;
        SetScriptingManagerHooks(hooks);
        RenderingApiSelection::SelectRenderingAPI();
        OrvexGetGLESContext()->MakeCurrent();
        g_Device = CreateGfxDeviceGLES(OrvexSelectedRenderingAPI(), GLESDeviceContextHooks());
        SetGfxDevice(g_Device.get());
        // Screens of another size than their target are drawn with the built-in copy.
        g_Blit.emplace();
        g_ScreenManager = std::make_unique<ScreenManager>();
        SetScreenManager(g_ScreenManager.get());
        InitRenderingGLES();
    }
    // Undoes the set-up in reverse for whatever holds graphics objects: the screen manager and the
    // blit shader go while the device is still installed, then the device itself.
    void TearDown() override {
        SetScreenManager(nullptr);
        g_ScreenManager.reset();
        g_Blit.reset();
        SetGfxDevice(nullptr);
        g_Device.reset();
        SetScriptingManagerHooks(ScriptingManagerHooks{});
        RemoveScriptingRuntimeHooks();
        RenderingApiSelection::Reset();
    }
};

// The display program's files, merged into the shell's program.
testing::Environment* const g_Environment = FileEnvironments::Add(
    new DisplayEnvironment,
    {"CameraCaptureTests.cpp", "DisplayManagerTests.cpp", "VideoPlayerTests.cpp", "WebCamTextureTests.cpp"});

// A type of its own, so that IsTestOrvexView can tell it from a plain View. It takes the main
// screen's bounds when constructed, so the screen must be configured before the view is made.
class TestOrvexView : public View {
public:
    TestOrvexView() : View(Screen::GetMainScreen().GetBounds(), Layer::Kind::OpenGLES) {}
};

// Owns the view whose raw pointer the display connection receives. The fixture drops it only after
// the display manager is destroyed.
std::unique_ptr<TestOrvexView> g_MainView;

// A second call replaces the view and destroys the earlier one, so a pointer from a previous call
// must no longer be used.
View* InitTestOrvexView() {
    g_MainView = std::make_unique<TestOrvexView>();
    return g_MainView.get();
}

// The cast is made on a pointer so that another kind of view gives null, and thus false; a cast on
// the reference would throw.
bool IsTestOrvexView(const View& view) {
    return dynamic_cast<const TestOrvexView*>(&view) != nullptr;
}

// Keeps the arguments of the latest retarget call and the number of displays at that moment, which
// lets a test check the order of events inside a disconnect.
class RecordingRenderLoop : public RenderLoopServices {
public:
    void RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) override {
        m_Color = color;
        m_Depth = depth;
        // Counted during the call: a connection released before its cameras were retargeted would
        // already be missing here.
        m_DisplaysAtRetarget = GetDisplayCount();
    }

    RenderSurfaceHandle m_Color = nullptr;
    RenderSurfaceHandle m_Depth = nullptr;
    int32_t m_DisplaysAtRetarget = 0;
};

// Gives each test a configured main screen and a view source, but no ready display; tests ask for
// that through ReadyMainDisplay or ReadyDisplay.
class DisplayManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::GetMainScreen().Configure(kMainPoints, 2.0f);
        DisplayConnection::ViewSource source;
        source.initOrvexView = &InitTestOrvexView;
        source.isOrvexView = &IsTestOrvexView;
        DisplayConnection::SetViewSource(source);
        InstallModuleInterface<RenderLoopServices>(&m_RenderLoop);
        g_DisplayLists.clear();
        // Events and resolution requests left by an earlier test are used up here, so that later
        // checks for a pending event or request see only the test's own.
        DeliverPendingPlatformEvents();
        GetScreenManager().ApplyPendingRequests();
    }

    // The displays go first, while their screens and the view still exist. Every screen is then
    // disconnected before its object is freed, including those a test has disconnected itself. The
    // launch context is made current last, for whatever runs next.
    void TearDown() override {
        DisplayManager::Destroy();
        for (const auto& screen : m_Screens)
            Screen::Disconnect(*screen);
        m_Screens.clear();
        InstallModuleInterface<RenderLoopServices>(nullptr);
        DisplayConnection::SetViewSource({});
        g_MainView.reset();
        OrvexGetGLESContext()->MakeCurrent();
    }

    // Screens are held by pointer, so the returned reference and the address that serves as the
    // screen's handle stay valid when the vector grows. Connecting alone does not make the display
    // ready.
    Screen& Connect(Size points = kExternalPoints) {
        m_Screens.push_back(std::make_unique<Screen>(points, 2.0f));
        Screen::Connect(*m_Screens.back());
        return *m_Screens.back();
    }

    // The main display shown and made, as the controller does at launch.
    DisplayConnection& ReadyMainDisplay() {
        DisplayConnection& main = *DisplayManager::Instance().GetMainDisplay();
        EnsureDisplayReady(main);
        return main;
    }

    // Looks the connection up by the screen's address; the screen must be connected at that time.
    DisplayConnection& ReadyDisplay(const Screen& screen) {
        DisplayConnection* display = DisplayManager::Instance().GetDisplay(&screen);
        EXPECT_NE(display, nullptr);
        EnsureDisplayReady(*display);
        return *display;
    }

    RunLoop m_RunLoop;
    ManualRefreshClock m_Clock;
    // Declared after the run loop and the clock because it is constructed from them; members are
    // built in order of declaration and destroyed in reverse.
    Application m_Application{m_RunLoop, m_Clock};
    RecordingRenderLoop m_RenderLoop;
    std::vector<std::unique_ptr<Screen>> m_Screens;
};

TEST_F(DisplayManagerTest, MainScreenAloneGetsTheMainDisplay) {
    DisplayManager& manager = DisplayManager::Instance();
    ASSERT_NE(manager.GetMainDisplay(), nullptr);
    EXPECT_EQ(&manager.GetMainDisplay()->GetScreen(), &Screen::GetMainScreen());
    EXPECT_EQ(GetDisplayCount(), 1);
    EXPECT_TRUE(IsDisplayAvailable(&Screen::GetMainScreen()));
    // Until its view exists a display knows its screen's current mode: 64 x 48 points at scale 2.
    EXPECT_EQ(manager.GetMainDisplay()->GetScreenSize(), (Size{128.0f, 96.0f}));
    // A size of -1 x -1 means that no resolution has been requested yet.
    EXPECT_EQ(manager.GetMainDisplay()->GetRequestedRenderingSize(), (Size{-1.0f, -1.0f}));
}

TEST_F(DisplayManagerTest, ReadyDisplayRendersAtScreenSizeIntoItsScreenBuffer) {
    DisplayConnection& main = ReadyMainDisplay();
    const OrvexDisplaySurfaceGLES* surface = main.GetSurfaceGLES();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->systemWidth, 128u);
    EXPECT_EQ(surface->systemHeight, 96u);
    // With no request the target takes the screen's size, 64 x 2 = 128 by 48 x 2 = 96. Nothing
    // needs scaling, so there is no separate target framebuffer and targetFB is 0.
    EXPECT_EQ(surface->targetWidth, 128u);
    EXPECT_EQ(surface->targetHeight, 96u);
    EXPECT_NE(surface->systemFB, 0u);
    EXPECT_EQ(surface->targetFB, 0u);
    EXPECT_NE(surface->engineColorBuffer, nullptr);
    EXPECT_EQ(surface->layer, &g_MainView->GetLayer());
    EXPECT_EQ(GetMainDisplayContext(), surface->context);
    // The display has a context of its own beside the launch context, and it is the one the engine
    // renders in.
    EXPECT_NE(surface->context, OrvexGetGLESContext());
    DisplayManager::Instance().PrepareFrameRendering();
    EXPECT_EQ(g_Device->GetActiveRenderColorSurface(), surface->engineColorBuffer);
    EXPECT_EQ(g_Device->GetActiveRenderDepthSurface(), surface->engineDepthBuffer);
}

// A library on the main thread (the web pages' compositor) may leave no context, or its own,
// current between frames; the frame still renders into the main display's buffers.
TEST_F(DisplayManagerTest, FrameRendersInTheMainDisplaysContextWhateverWasCurrentBefore) {
    DisplayConnection& main = ReadyMainDisplay();
    // Created from the main display's context but a different one, so framebuffer names bound in
    // it say nothing about the main display's.
    const std::unique_ptr<EglContext> other = CreateContextGLES(main.GetSurfaceGLES()->context);
    ASSERT_NE(other, nullptr);
    // Null leaves the thread without a current context; the second round leaves the wrong one
    // current.
    for (EglContext* before : {static_cast<EglContext*>(nullptr), other.get()}) {
        SetCurrentContextGLES(before);
        DisplayManager::Instance().PrepareFrameRendering();
        EXPECT_TRUE(main.GetSurfaceGLES()->context->IsCurrent()) << (before ? "another" : "none");
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
}

TEST_F(DisplayManagerTest, ExternalRequestAppliesAtThatDisplaysNextPresent) {
    // The external screen is 80 x 60 pixels; a size of 0 or less keeps that dimension's screen size.
    struct Case {
        float width, height;
        Size expected;
    };
    // For {0, 20} the width keeps the screen's 80 and the height becomes 20. {-3, 0} falls back to
    // 80 x 60 entirely, while {100, 90} is larger than the screen and is taken as it is. The cases
    // run on one display, so each starts from the size the previous one left.
    const Case cases[] = {
        {40.0f, 20.0f, {40.0f, 20.0f}}, {0.0f, 20.0f, {80.0f, 20.0f}},    {50.0f, -1.0f, {50.0f, 60.0f}},
        {-3.0f, 0.0f, {80.0f, 60.0f}},  {100.0f, 90.0f, {100.0f, 90.0f}},
    };
    ReadyMainDisplay();
    DisplayConnection& external = ReadyDisplay(Connect());
    for (const Case& c : cases) {
        // The pointer is taken before the present and read after it, so the test relies on the
        // surface being remade in place.
        const OrvexDisplaySurfaceGLES* surface = external.GetSurfaceGLES();
        const uint32_t widthBefore = surface->targetWidth;
        external.RequestRenderingResolution(c.width, c.height);
        EXPECT_TRUE(external.IsSurfaceRecreatePending());
        EXPECT_EQ(surface->targetWidth, widthBefore) << "applied before its present: " << c.width;
        DisplayManager::Instance().Present();
        EXPECT_FALSE(external.IsSurfaceRecreatePending());
        EXPECT_EQ(external.GetRequestedRenderingSize(), c.expected) << c.width << " x " << c.height;
        EXPECT_EQ(surface->targetWidth, static_cast<uint32_t>(c.expected.width));
        EXPECT_EQ(surface->targetHeight, static_cast<uint32_t>(c.expected.height));
        EXPECT_EQ(surface->systemWidth, 80u);
        EXPECT_EQ(surface->systemHeight, 60u);
        // A target framebuffer of its own exists exactly when the rendering size differs from the
        // screen's 80 x 60.
        EXPECT_EQ(surface->targetFB != 0, c.expected != (Size{80.0f, 60.0f}));
    }
}

// The engine renders in the main display's context; framebuffers are not shared between
// contexts, so the scale onto an external screen's buffer must still reach that screen. The second
// time every display is made again, as after the displays went: the device's cached state and
// uniform buffer bindings were the first main display's context's.
TEST_F(DisplayManagerTest, ScaledExternalScreenShowsItsTargetScaledUp) {
    for (const char* displays : {"the first displays", "displays made again"}) {
        SCOPED_TRACE(displays);
        ReadyMainDisplay();
        DisplayConnection& external = ReadyDisplay(Connect());
        // Half the screen's 80 x 60 in each dimension, so every target pixel covers 2 x 2 screen
        // pixels.
        external.RequestRenderingResolution(40.0f, 30.0f);
        DisplayManager::Instance().Present();
        const OrvexDisplaySurfaceGLES* surface = external.GetSurfaceGLES();
        ASSERT_NE(surface->targetFB, 0u);

        SetCurrentContextGLES(GetMainDisplayContext());
        SetRenderTargetGLES(surface->api, surface->engineColorBuffer, surface->engineDepthBuffer);
        glViewport(0, 0, 40, 30);
        // glClear respects the scissor rectangle, so two clears paint the target's columns 0 to 19
        // red and 20 to 39 green.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 20, 30);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(20, 0, 20, 30);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor test is switched off again so that the last rectangle does not stay in force
        // for the drawing that follows.
        glDisable(GL_SCISSOR_TEST);
        DisplayManager::Instance().Present();

        // Read from the screen buffer in the display's own context, where its framebuffer lives.
        SetCurrentContextGLES(surface->context);
        glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
        struct Probe {
            int x, y;
            uint8_t red, green;
        };
        // Scaled by two, the colour edge at target column 20 falls on screen column 40. Columns 35
        // and 45 lie five pixels to either side, far enough that filtering at the edge does not
        // mix the colours.
        const Probe probes[] = {{5, 30, 255, 0}, {35, 10, 255, 0}, {45, 50, 0, 255}, {75, 30, 0, 255}};
        for (const Probe& probe : probes) {
            uint8_t pixel[4] = {};
            glReadPixels(probe.x, probe.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            EXPECT_EQ(pixel[0], probe.red) << probe.x << ", " << probe.y;
            EXPECT_EQ(pixel[1], probe.green) << probe.x << ", " << probe.y;
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Called by hand to destroy every display and start afresh within one test. The external
        // screen and its surface are gone after this, which is why both are fetched again in each
        // round. The framework's own TearDown follows the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(DisplayManagerTest, DisconnectRetargetsCamerasThenReleasesTheConnection) {
    ReadyMainDisplay();
    Screen& screen = Connect();
    const OrvexDisplaySurfaceGLES* surface = ReadyDisplay(screen).GetSurfaceGLES();
    // The handles and the renderbuffer's name are copied out because the surface goes with its
    // connection; afterwards they are only compared or queried.
    const RenderSurfaceHandle color = surface->engineColorBuffer;
    const RenderSurfaceHandle depth = surface->engineDepthBuffer;
    const GLuint screenRenderbuffer = surface->systemColorRB;
    EXPECT_EQ(GetDisplayCount(), 2);

    Screen::Disconnect(screen);
    EXPECT_EQ(m_RenderLoop.m_Color, color);
    EXPECT_EQ(m_RenderLoop.m_Depth, depth);
    // Two means that the external display was still counted when the cameras were retargeted.
    EXPECT_EQ(m_RenderLoop.m_DisplaysAtRetarget, 2) << "released before its cameras were retargeted";
    EXPECT_EQ(GetDisplayCount(), 1);
    EXPECT_FALSE(IsDisplayAvailable(&screen));
    // Renderbuffers are shared between the displays' contexts: the released one is gone.
    OrvexGetGLESContext()->MakeCurrent();
    EXPECT_EQ(glIsRenderbuffer(screenRenderbuffer), GL_FALSE);
}

TEST_F(DisplayManagerTest, ScriptsReceiveExactlyTheConnectedScreens) {
    const void* main = &Screen::GetMainScreen();
    // The manager exists before the first screen connects, so that each connection reaches it as a
    // change. Making it records no list, as the expected ones begin with the first connect.
    DisplayManager::Instance();
    Screen& first = Connect();
    Screen& second = Connect();
    EXPECT_TRUE(IsPlatformEventPending(kPlatformEventDisplaysUpdated));
    Screen::Disconnect(first);
    // Each change sends the whole list again, not the difference: the main screen first, then the
    // others in the order they connected.
    const std::vector<std::vector<const void*>> expected = {
        {main, &first},
        {main, &first, &second},
        {main, &second},
    };
    EXPECT_EQ(g_DisplayLists, expected);
}

TEST(TargetResolution, FollowsTheSettingAndTheDeviceGeneration) {
    // On a 750 x 1334 screen; products truncated.
    struct Case {
        int32_t setting, generation, width, height;
    };
    // Setting 3 on generation 8 matches a factor of 0.6: 750 gives 450, and 1334 gives 800.4, cut
    // to 800. On generation 5 it matches 0.75: 562.5 and 1000.5 become 562 and 1000. Settings 5, 6
    // and 7 give sizes unrelated to the screen's, and 0, 9 and -1 give the screen's own size.
    const Case cases[] = {
        {3, 8, 450, 800},  {3, 7, 375, 667},  {3, 5, 562, 1000}, {4, 8, 600, 1067},
        {4, 7, 562, 1000}, {4, 1, 750, 1334}, {5, 8, 320, 480},  {6, 7, 640, 960},
        {7, 1, 768, 1024}, {0, 8, 750, 1334}, {9, 7, 750, 1334}, {-1, 8, 750, 1334},
    };
    for (const Case& c : cases) {
        int32_t width = 0;
        int32_t height = 0;
        TargetResolutionForSetting(c.setting, c.generation, 750.0f, 1334.0f, &width, &height);
        EXPECT_EQ(width, c.width) << c.setting << " on " << c.generation;
        EXPECT_EQ(height, c.height) << c.setting << " on " << c.generation;
    }
}

TEST_F(DisplayManagerTest, DeviceSetUpRequestsTheSettingsResolution) {
    PlayerSettings settings{kMemManager, kCreateObjectDefault};
    // Setting 6 stands for 640 x 960, as in the table above, whatever the size of the test's main
    // screen.
    settings.m_TargetResolution = 6;
    SetManagerInContext(kPlayerSettingsSlot, &settings);
    testing::internal::CaptureStdout();
    int32_t width = 0;
    int32_t height = 0;
    PrepareRenderingForDevice(&width, &height);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The settings object lives on this stack frame, so the slot must be emptied before the
    // function returns.
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 960);
    EXPECT_NE(printed.find("Requesting Resolution: 640x960\n"), std::string::npos) << printed;
    // The request waits in the screen manager until it is applied here; true says there was one,
    // and applying it also keeps it from the next test.
    EXPECT_TRUE(GetScreenManager().ApplyPendingRequests());
    EXPECT_NE(DisplayManager::Instance().GetMainDisplay()->GetSurface(), nullptr);
    EXPECT_TRUE(OrvexGetGLESContext()->IsCurrent());
}

TEST_F(DisplayManagerTest, ScriptCallsReachTheNamedDisplay) {
    ReadyMainDisplay();
    Screen& screen = Connect();
    int32_t extent[2] = {0, 0};
    // The external display has not been made ready by the test. This call does so itself, which is
    // why its surface can be read below.
    Display_GetSystemExtImpl(&screen, &extent[0], &extent[1]);
    EXPECT_TRUE(GetMainDisplayContext()->IsCurrent())
        << "a display made ready leaves the main context current";
    EXPECT_EQ(extent[0], 80);
    EXPECT_EQ(extent[1], 60);
    const OrvexDisplaySurfaceGLES* surface = DisplayManager::Instance().GetDisplay(&screen)->GetSurfaceGLES();
    // The instance IDs 5 and 6 are markers: the call fills in the buffer pointer, and the check on
    // the colour buffer shows that its ID is left alone.
    ScriptRenderBuffer color{5, nullptr};
    ScriptRenderBuffer depth{6, nullptr};
    Display_GetRenderingBuffersImpl(&screen, &color, &depth);
    EXPECT_EQ(color.m_BufferPtr, surface->engineColorBuffer);
    EXPECT_EQ(depth.m_BufferPtr, surface->engineDepthBuffer);
    EXPECT_EQ(color.m_RenderTextureInstanceID, 5);
    // For an external screen the size is kept by its connection. For the main screen, below, the
    // request goes through the screen manager, which is where it is then applied.
    Display_SetRenderingResolutionImpl(&screen, 30, 20);
    EXPECT_EQ(DisplayManager::Instance().GetDisplay(&screen)->GetRequestedRenderingSize(),
              (Size{30.0f, 20.0f}));

    testing::internal::CaptureStdout();
    Display_SetRenderingResolutionImpl(const_cast<Screen*>(&Screen::GetMainScreen()), 32, 24);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Requesting Resolution: 32x24\n");
    EXPECT_TRUE(GetScreenManager().ApplyPendingRequests());
}

TEST_F(DisplayManagerTest, ScreenHandlesNamingNoConnectionAnswerZerosAndChangeNothing) {
    ReadyMainDisplay();
    // The fixture still owns this screen after the disconnect, so its address points to a live
    // object that names no connection any more.
    Screen& gone = Connect();
    ReadyDisplay(gone);
    Screen::Disconnect(gone);
    // The address of a plain integer: a handle has to be looked up by comparing addresses, since
    // reading it as a screen would be invalid.
    int32_t unrelated = 0;
    void* const handles[] = {&gone, &unrelated, nullptr};
    for (void* handle : handles) {
        // The starting value 7 makes the zeros visible as written by the call; starting from 0
        // would hide a call that writes nothing.
        int32_t extent[2] = {7, 7};
        Display_GetSystemExtImpl(handle, &extent[0], &extent[1]);
        EXPECT_EQ(extent[0], 0);
        EXPECT_EQ(extent[1], 0);
        Display_GetRenderingExtImpl(handle, &extent[0], &extent[1]);
        EXPECT_EQ(extent[0], 0);
        // The pointers start out non-null for the same reason, so that the null found afterwards
        // must come from the call.
        ScriptRenderBuffer color{5, reinterpret_cast<RenderSurfaceHandle>(&unrelated)};
        ScriptRenderBuffer depth{6, reinterpret_cast<RenderSurfaceHandle>(&unrelated)};
        Display_GetRenderingBuffersImpl(handle, &color, &depth);
        EXPECT_EQ(color.m_BufferPtr, nullptr);
        EXPECT_EQ(depth.m_BufferPtr, nullptr);
        Display_SetRenderingResolutionImpl(handle, 10, 10);
    }
    // False here means that none of the three resolution calls was queued for the main screen, for
    // instance by taking an unknown or null handle for it.
    EXPECT_FALSE(GetScreenManager().ApplyPendingRequests());
    EXPECT_FALSE(DisplayManager::Instance().GetMainDisplay()->IsSurfaceRecreatePending());
    EXPECT_EQ(GetDisplayCount(), 1);
}

TEST(DisplayBindings, RegisterUnderTheScriptClassNames) {
    // The first two names carry their parameter lists and the others do not; a lookup has to use
    // the name in the form listed here.
    const char* const names[] = {
        "OrvexEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)",
        "OrvexEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)",
        "OrvexEngine.Display::GetRenderingBuffersImpl",
        "OrvexEngine.Display::SetRenderingResolutionImpl",
        "OrvexEngine.Display::ActivateDisplayImpl",
    };
    // Matched to the names by index, so a binding added to one array needs its entry at the same
    // place in the other.
    const ManagedInternalCall expected[] = {
        reinterpret_cast<ManagedInternalCall>(&Display_GetSystemExtImpl),
        reinterpret_cast<ManagedInternalCall>(&Display_GetRenderingExtImpl),
        reinterpret_cast<ManagedInternalCall>(&Display_GetRenderingBuffersImpl),
        reinterpret_cast<ManagedInternalCall>(&Display_SetRenderingResolutionImpl),
        reinterpret_cast<ManagedInternalCall>(&Display_ActivateDisplayImpl),
    };
    for (size_t index = 0; index < std::size(names); ++index)
        EXPECT_EQ(GetManagedInternalCallTable().Lookup(names[index]), expected[index]) << names[index];
}

using DisplayManagerDeathTest = DisplayManagerTest;

// Each EXPECT_DEATH statement runs in a child process, so what it changes is lost and the same
// manager serves the next check. The calls between them run in the test itself and do carry over.
TEST_F(DisplayManagerDeathTest, ProgrammingErrorsStopWithTheirAssertions) {
    DisplayManager::Instance();
    EXPECT_DEATH(DisplayManager::Initialize(),
                 "\\[DisplayManager Initialize\\] called after creating handler");
    DisplayConnection::ViewSource plain;
    plain.initOrvexView = [] { return static_cast<View*>(g_MainView.get()); };
    plain.isOrvexView = [](const View&) { return false; };
    DisplayConnection::SetViewSource(plain);
    EXPECT_DEATH(DisplayManager::Instance().GetMainDisplay()->CreateView(true),
                 "You MUST use OrvexView subclass as orvex view");
    // With an empty source there is neither a maker nor a check for the view, and the same
    // assertion has to stop it.
    DisplayConnection::SetViewSource({});
    EXPECT_DEATH(DisplayManager::Instance().GetMainDisplay()->CreateView(true),
                 "You MUST use OrvexView subclass as orvex view");
    // Gives the main display an OpenGL ES surface, so that the next check fails on the surface's
    // API and not on a missing surface.
    DisplayManager::Instance().GetMainDisplay()->InitRendering();
    EXPECT_DEATH(DisplayManager::Instance().GetMainDisplay()->GetSurfaceMTL(), "_surface->api == apiMetal");
}

} // namespace
} // namespace Orvex
