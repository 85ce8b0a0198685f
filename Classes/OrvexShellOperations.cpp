/*
 * Carries out, on the shell's own objects, the operations that the engine entry points and the
 * launch sequence ask for. Requests about views, displays and orientation go to the app controller
 * or the display manager, and those about sensors, touches, movies and the splash screen go to
 * free functions. InitializeGfxDevice and InitializeInput also work the other way: they install
 * the interfaces through which the engine calls back into the shell. Those interfaces must be in
 * place before the engine code that uses them runs. Little state is kept here beyond
 * function-local statics.
 */
#include "Classes/OrvexShellOperations.h"

#include "Classes/MotionSensors.h"
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/Orvex/MetalDeviceContext.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/ShellCameraCapture.h"
#include "Classes/ShellCameraDisplays.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MainBundleInfo.h"
#include "Classes/UI/MoviePlayerContext.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/View.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/CameraShaderServices.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientSetup.h"
#include "Runtime/Input/GameControllerInput.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Input/TouchMainView.h"
#include "Runtime/Platform/CrashReports/CrashReports.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"
#include "Runtime/Platform/Notifications/NotificationIntake.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Screen/ScreenRotation.h"
#include "Runtime/ScriptBindings/DisplayBindings.h"

namespace Orvex {

namespace {

// Requires a shared application whose controller is an OrvexAppController. Operations that go
// through here therefore belong after the application has launched.
OrvexAppController& Controller() {
    return *OrvexAppController::GetInstance();
}

// Null until the controller has its main display, so callers must allow for that.
OrvexDisplaySurfaceBase* MainDisplaySurface() {
    DisplayConnection* display = Controller().GetMainDisplay();
    return display != nullptr ? display->GetSurface() : nullptr;
}

// Looks the main view up on each call instead of storing it, so touch handling follows a view that
// is made or replaced later.
struct ShellTouchMainView : TouchMainView {
    const void* GetMainView() const override { return OrvexGetMainView(); }
};

// What device creation asks of the shell: the API chosen at launch and the machine it runs on.
class ShellGfxDeviceSetupHooks : public GfxDeviceSetupHooks {
public:
    // Asks for the engine's form of the choice, a different function from the one
    // InitializeGfxDevice compares with apiMetal.
    int32_t GetGraphicsApi() override { return OrvexSelectedRenderingAPIForEngine(); }
    // The namespace prefix is needed: inside the class the bare name means this method, which
    // would call itself without end. The same holds for the memory query below and for the other
    // prefixed calls in the shell operations that share a name and parameters with their method.
    int32_t GetProcessorCount() override { return Orvex::GetProcessorCount(); }
    uint32_t GetPhysicalMemoryMB() override { return Orvex::GetPhysicalMemoryMB(); }
    void UpdateDerivedCapabilityFlag(GfxDeviceCaps& caps, uint32_t physicalMemoryMB) override {
        UpdateGLESDerivedCapabilityFlag(caps, physicalMemoryMB);
    }
    // Passes the request on unchanged; the hook exists so that device set-up can reach the
    // threaded client through this interface.
    std::unique_ptr<GfxDevice> CreateGfxDeviceClient(int32_t renderer, uint32_t flags,
                                                     uint32_t commandBufferSize, void* options) override {
        return CreateThreadedGfxDeviceClient(renderer, flags, commandBufferSize, options);
    }
};

} // namespace

// The crash record names the application as the main bundle does.
void OrvexShellOperations::InstallCrashReporter() {
    // The identifier and version come straight from the bundle, while the display name starts
    // empty and is filled in by the lookup that follows.
    const Bundle& bundle = GetMainBundleInfo();
    CrashApplicationInfo application{bundle.GetIdentifier(), "", bundle.GetVersion()};
    bundle.GetString("CFBundleDisplayName", application.displayName);
    Orvex::InstallCrashReporter(application);
}

// Hands the notification the application was launched with to the same intake that serves received
// ones. Without an application or such a notification nothing is added.
void OrvexShellOperations::StoreLaunchLocalNotification() {
    const Application* application = Application::GetShared();
    if (const LocalNotification* notification =
            application ? application->GetLaunchLocalNotification() : nullptr)
        AddReceivedLocalNotification(*notification);
}

// The remote counterpart of StoreLaunchLocalNotification, with the payload in place of a
// notification record.
void OrvexShellOperations::StoreLaunchRemoteNotification() {
    const Application* application = Application::GetShared();
    if (const PropertyValue* payload = application ? application->GetLaunchRemoteNotification() : nullptr)
        AddReceivedRemoteNotification(*payload);
}

void OrvexShellOperations::BeginDeviceOrientationNotifications() {
    DeviceRecord::GetCurrent().BeginGeneratingDeviceOrientationNotifications();
}

void OrvexShellOperations::InitializeRenderingViewForAPI(int api) {
    OrvexRenderingView::InitializeForAPI(api);
}

void OrvexShellOperations::InitializeDisplays() {
    Controller().InitializeDisplays();
}

void OrvexShellOperations::InitializeKeyboard() {
    KeyboardDelegate::Initialize();
}

void OrvexShellOperations::CreateViewHierarchy() {
    Controller().CreateViewHierarchy();
}

// Takes down the splash screen and its loading indicator through the method below; the controller
// is not called.
void OrvexShellOperations::ReleaseViewHierarchy() {
    RemoveSplashScreen();
}

// Pairs each interface's name with a function that tells whether it is installed. The table holds
// function pointers, not answers, so a check reflects the moment it is made: "TouchMainView" reads
// as absent before InitializeInput and as present after it. Both objects are static because the
// returned reference must outlive the call. An interface added to the shell needs its own row to
// be covered by the check.
const ModuleAreaDoors& OrvexShellOperations::GetDoors() {
    static const ModuleDoor doors[] = {
        {"GfxDeviceSetupHooks", &IsModuleInterfaceInstalled<GfxDeviceSetupHooks>},
        {"CameraDisplays", &IsModuleInterfaceInstalled<CameraDisplays>},
        {"ShaderCameraServices", &IsModuleInterfaceInstalled<ShaderLang::ShaderCameraServices>},
        {"ViewportClearServices", &IsModuleInterfaceInstalled<ViewportClearServices>},
        {"RenderTextureCameraServices", &IsModuleInterfaceInstalled<RenderTextureCameraServices>},
        {"KeyboardOnScreenServices", &IsModuleInterfaceInstalled<KeyboardOnScreenServices>},
        {"DisplayBindingServices", &IsModuleInterfaceInstalled<DisplayBindingServices>},
        {"TouchMainView", &IsModuleInterfaceInstalled<TouchMainView>},
        {"ScreenRotation", &IsModuleInterfaceInstalled<ScreenRotation>},
    };
    static const ModuleAreaDoors area{"the application shell", doors};
    return area;
}

// Everything is installed before the last line creates the device, since creation asks the set-up
// hooks for the API, processor count and memory. A false result makes OrvexStartGraphics end the
// process with status 1.
bool OrvexShellOperations::InitializeGfxDevice() {
    GLESDeviceContextHooks hooks = GetGLESDeviceContextHooks();
    // Set on the local copy of the hooks, so it must come before the install call that receives
    // them.
    hooks.presentFrameToAppShell = &PresentFrameToAppShell;
    InstallGfxDeviceGLES(hooks);
    // Metal is installed in addition to GLES, not in its place: with Metal selected both are
    // present.
    if (OrvexSelectedRenderingAPI() == apiMetal)
        InstallGfxDeviceMetal(GetMetalDeviceContextHooks());
    // Static, like the two shell objects below, because the registry is given their addresses and
    // the engine uses them long after this method has returned.
    static ShellGfxDeviceSetupHooks setupHooks;
    InstallModuleInterface<GfxDeviceSetupHooks>(&setupHooks);
    static ShellCameraDisplays cameraDisplays;
    InstallModuleInterface<CameraDisplays>(&cameraDisplays);
    static ShellCameraCapture cameraCapture;
    InstallModuleInterface<CameraCaptureServices>(&cameraCapture);
    InstallModuleInterface<ShaderLang::ShaderCameraServices>(&GetCameraShaderServices());
    InstallModuleInterface<ViewportClearServices>(&GetCameraViewportClear());
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    return Orvex::InitializeGfxDevice();
}

void OrvexShellOperations::InitRenderingForAPI(int api) {
    // Metal has no surface capabilities to look up: it always multisamples.
    if (api != apiMetal)
        InitRenderingGLES();
}

// The surface argument is null when there is no main display yet, and the notice is sent all the
// same.
void OrvexShellOperations::NotifyRenderDelegateMainDisplayInited() {
    OrvexNotifyRenderDelegateWithArg("mainDisplayInited:", MainDisplaySurface());
}

// Does nothing without a surface and does not remember the request, so a call made before the main
// display exists has no later effect.
void OrvexShellOperations::EnableMainDisplayCapture() {
    if (OrvexDisplaySurfaceBase* surface = MainDisplaySurface())
        surface->captureEnabled = 1;
}

// The engine's input starts first, then it is given the way to find the main view. The object is
// static because the registry receives its address.
void OrvexShellOperations::InitializeInput() {
    Orvex::InitializeInput();
    static ShellTouchMainView mainView;
    InstallModuleInterface<TouchMainView>(&mainView);
}

void OrvexShellOperations::UpdateDisplayListInEngine() {
    DisplayManager::Instance().UpdateDisplayListInOrvex();
}

// Used while the splash screen's controller decides the interface's orientation. With no splash
// controller the engine keeps the orientation it has.
void OrvexShellOperations::UpdateOrientationFromSplashController() {
    if (const SplashScreenController* splash = SplashScreenController::Instance())
        Controller().UpdateOrientationFromController(*splash);
}

// Does the same from the root controller once the game's views exist, and likewise changes nothing
// when there is none.
void OrvexShellOperations::UpdateOrientationFromRootController() {
    if (const ViewController* root = Controller().GetRootViewController())
        Controller().UpdateOrientationFromController(*root);
}

// The loading indicator is stopped before the splash screen is removed. ReleaseViewHierarchy comes
// through here too, so a step added here also runs there.
void OrvexShellOperations::RemoveSplashScreen() {
    StopLoadingIndicator();
    Orvex::RemoveSplashScreen();
}

void OrvexShellOperations::InstallRootView() {
    Controller().InstallRootView();
}

// The switch belongs to the View class, not to one view, so it affects the whole interface.
void OrvexShellOperations::EnableViewAnimations() {
    View::SetAnimationsEnabled(true);
}

// Recreates the surface unconditionally, whereas the variant below leaves the decision to the
// view. Both do nothing before a main view exists.
void OrvexShellOperations::RecreateMainSurface() {
    if (OrvexView* view = OrvexGetMainView())
        view->RecreateGLESSurface();
}

void OrvexShellOperations::RecreateMainSurfaceIfNeeded() {
    if (OrvexView* view = OrvexGetMainView())
        view->RecreateGLESSurfaceIfNeeded();
}

void OrvexShellOperations::CheckOrientationRequest() {
    Controller().CheckOrientationRequest();
}

void OrvexShellOperations::LookUpGameControllerFramework() {
    LoadGameControllerFramework();
}

void OrvexShellOperations::DisableGyroscopeFeature() {
    Orvex::DisableGyroscopeFeature();
}

// The sensors are tied to the application's main run loop, so without a shared application they
// are not started, and the caller is not told.
void OrvexShellOperations::StartMotionSensors() {
    if (Application* application = Application::GetShared())
        StartMotionUpdates(application->GetMainRunLoop());
}

// Called from OrvexUpdateInput, ahead of UpdateTouchesForFrame, in frames where the player is
// running.
void OrvexShellOperations::UpdateMotionSensors() {
    SampleMotion();
}

void OrvexShellOperations::StopMotionUpdates() {
    Orvex::StopMotionUpdates();
}

void OrvexShellOperations::UpdateTouchesForFrame() {
    Orvex::UpdateTouchesForFrame();
}

// This, TeardownRendering and PresentDisplays go to the display manager, not to the controller's
// main display, so they are not limited to one display.
void OrvexShellOperations::PrepareFrameRendering() {
    DisplayManager::Instance().PrepareFrameRendering();
}

void OrvexShellOperations::TeardownRendering() {
    DisplayManager::Instance().TeardownRendering();
}

void OrvexShellOperations::PresentDisplays() {
    DisplayManager::Instance().Present();
}

void OrvexShellOperations::StopCurrentMovie() {
    Orvex::StopCurrentMovie();
}

} // namespace Orvex
