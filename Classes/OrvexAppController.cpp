/*
 * Takes the application from launch to a running player and through its changes of activity.
 * Launching starts the engine, picks the rendering API and builds the views, but graphics wait for
 * the first activation, which queues StartOrvex for a later turn of the run loop. That loads the
 * first scene, shows the game and starts the display link. Afterwards m_EngineStarted and
 * m_ResignedActive decide whether an activity callback pauses, resumes or leaves the player alone.
 */
#include "Classes/OrvexAppController.h"

#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/ShellOperations.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/DisplayLink.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <string>

namespace Orvex {

namespace {

std::string s_ControllerClassName = "OrvexAppController";

// Registration is a side effect of initializing this constant, so it happens without an explicit
// call; the value itself is not read.
[[maybe_unused]] const bool s_Registered = ApplicationDelegateRegistry::Register(
    "OrvexAppController", [] { return std::unique_ptr<ApplicationDelegate>(new OrvexAppController()); });

} // namespace

OrvexAppController::OrvexAppController() = default;

OrvexAppController::~OrvexAppController() {
    // Detached first: blocks sent to the main queue from here on are dropped instead of reaching a
    // run loop through a stale pointer.
    DispatchQueue::SetMainRunLoop(nullptr);
    ShellOperations& shell = GetShellOperations();
    shell.StopMotionUpdates();
    shell.ReleaseViewHierarchy();
}

OrvexAppController* OrvexAppController::GetInstance() {
    Application* application = Application::GetShared();
    // Null both when no application is running and when its delegate is of another class, so
    // callers have to test the result.
    return application ? dynamic_cast<OrvexAppController*>(application->GetDelegate()) : nullptr;
}

bool OrvexAppController::DidFinishLaunching(Application& application, const UserInfo& options) {
    m_Application = &application;
    // Before anything can queue main-queue blocks (the hub bridge's calls and answers), which are
    // dropped while the queue has no loop.
    DispatchQueue::SetMainRunLoop(&application.GetMainRunLoop());
    // The bundle's information file names the social clients' keys and the URL schemes answered.
    if (Image::GetMainBundleFolder().empty())
        Image::SetMainBundleFolder(GetBundlePath());
    PrintfConsole("-> applicationDidFinishLaunching()\n");
    ShellOperations& shell = GetShellOperations();
    if (options.count(UIApplicationLaunchOptionsLocalNotificationKey))
        shell.StoreLaunchLocalNotification();
    if (options.count(UIApplicationLaunchOptionsRemoteNotificationKey))
        shell.StoreLaunchRemoteNotification();
    shell.BeginDeviceOrientationNotifications();
    OrvexStartEngine(GetBundlePath().c_str(), GetDataPath().c_str());
    // Must precede the view's creation, because the next call takes the API that was chosen here.
    SelectRenderingAPI();
    shell.InitializeRenderingViewForAPI(GetRenderingAPI());
    shell.InitializeDisplays();
    shell.InitializeKeyboard();
    shell.CreateViewHierarchy();
    PreStartOrvex();
    return true;
}

void OrvexAppController::SelectRenderingAPI() {
    RenderingApiSelection::SelectRenderingAPI();
    // Stored settings that allow no API, or a system without OpenGL ES, leave none: the launch
    // cannot go on, and ends as a graphics start that cannot make its device does.
    if (OrvexSelectedRenderingAPI() == apiNone)
        ExitWithStartFailure("gfx device intialization failed");
}

int32_t OrvexAppController::GetRenderingAPI() const {
    return RenderingApiSelection::GetRenderingAPI();
}

void OrvexAppController::DidBecomeActive(Application& application) {
    PrintfConsole("-> applicationDidBecomeActive()\n");
    if (m_EngineStarted) {
        // Only a real return from the inactive state lifts the pause; focus is given back either
        // way.
        if (m_ResignedActive)
            SetPlayerPausedForModalView(false);
        OrvexSetFocus(true);
    } else if (!m_StartScheduled) {
        // Set before the start is queued, so that a second activation arriving before StartOrvex
        // has run does not queue another one, which would fail the check at its top.
        m_StartScheduled = true;
        // A later turn, so that the activation returns before graphics start.
        application.GetMainRunLoop().PerformAfterDelay(0.0,
                                                       [this, &application] { StartOrvex(application); });
    }
    m_ResignedActive = false;
}

void OrvexAppController::StartOrvex(Application& application) {
    m_Application = &application;
    if (m_EngineStarted)
        AssertionHandler::HandleFailure(
            "[OrvexAppController startOrvex:] called after Orvex has been initialized");
    // The order matters: graphics come up before the scene loads, and ShowGameUI has drawn the
    // opening frames before the display link begins to fire. Focus is set at the end because the
    // activation that queued this start did not set it.
    OrvexStartGraphics();
    ShellOperations& shell = GetShellOperations();
    shell.UpdateDisplayListInEngine();
    shell.UpdateOrientationFromSplashController();
    OrvexLoadFirstScene();
    ShowGameUI();
    CreateDisplayLink();
    OrvexSetFocus(true);
}

void OrvexAppController::CallbackGfxInited() {
    ShellOperations& shell = GetShellOperations();
    // Rendering is initialized before the render delegate is attached, and the delegate is
    // attached before it is notified, so that notification can reach it.
    shell.InitRenderingForAPI(GetRenderingAPI());
    m_GraphicsInitialized = true;
    ShouldAttachRenderDelegate();
    shell.NotifyRenderDelegateMainDisplayInited();
    shell.RecreateMainSurface();
    shell.EnableMainDisplayCapture();
}

void OrvexAppController::ShowGameUI() {
    ShellOperations& shell = GetShellOperations();
    shell.RemoveSplashScreen();
    shell.UpdateOrientationFromRootController();
    shell.RecreateMainSurface();
    shell.InstallRootView();
    m_EngineStarted = true;
    // The first frame is rendered but never shown.
    m_SuppressPresent = true;
    // RepaintStep runs directly here, with presenting held back; the Repaint below then steps a
    // second frame that may be shown. When the player is paused neither call steps the loop.
    if (!OrvexIsPaused())
        RepaintStep();
    m_SuppressPresent = false;
    Repaint();
    shell.EnableViewAnimations();
}

void OrvexAppController::WillResignActive(Application&) {
    PrintfConsole("-> applicationWillResignActive()\n");
    if (m_EngineStarted) {
        OrvexSetFocus(false);
        // The pause comes before the forced frame, so that last picture is drawn in the paused
        // state. ForcedFrameStep is used because it does not ask OrvexIsPaused, as Repaint does.
        SetPlayerPausedForModalView(true);
        GetShellOperations().StopCurrentMovie();
        // Presented: the flag below is set only after this frame.
        ForcedFrameStep();
    }
    m_ResignedActive = true;
}

void OrvexAppController::DidEnterBackground(Application&) {
    PrintfConsole("-> applicationDidEnterBackground()\n");
}

void OrvexAppController::WillEnterForeground(Application&) {
    PrintfConsole("-> applicationWillEnterForeground()\n");
    // Only the surface is renewed here; the pause is lifted later, in DidBecomeActive.
    if (m_EngineStarted)
        GetShellOperations().RecreateMainSurfaceIfNeeded();
}

void OrvexAppController::DidReceiveMemoryWarning(Application&) {
    PrintfConsole("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void OrvexAppController::WillTerminate(Application&) {
    PrintfConsole("-> applicationWillTerminate()\n");
    OrvexShutdownEngine();
}

bool OrvexAppController::IsPaused() const {
    return OrvexIsPaused();
}

void OrvexAppController::SetPaused(bool paused) {
    SetPlayerPausedForModalView(paused);
}

const char* GetAppControllerClassName() {
    return s_ControllerClassName.c_str();
}

void SetAppControllerClassName(const char* className) {
    // Null is stored as an empty name. Setting a name may invalidate a pointer that
    // GetAppControllerClassName returned earlier.
    s_ControllerClassName = className ? className : "";
}

void CallbackGfxInitedShim() {
    if (OrvexAppController* controller = OrvexAppController::GetInstance())
        controller->CallbackGfxInited();
}

} // namespace Orvex
