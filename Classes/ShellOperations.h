// Classes/ShellOperations.h
#pragma once

namespace Orvex {

struct PresentFrameRecord;

// What the shell's spine asks of the shell areas built on top of it: displays and surfaces, views
// and orientation, the splash screen, keyboard, touches, motion sensors, notification stores,
// render plug-ins, the crash reporter and movies. This base does nothing, so the spine runs on a
// device without any of them; each area fills its part by overriding.
class ShellOperations {
public:
    ShellOperations() = default;
    ShellOperations(const ShellOperations&) = delete;
    ShellOperations& operator=(const ShellOperations&) = delete;
    virtual ~ShellOperations() = default;

    // Process entry.
    virtual void InstallCrashReporter() {}
    virtual void LookUpGameControllerFramework() {}
    // Where the engine's own script modules and internal calls are registered.
    virtual void RegisterNativeModules() {}
    virtual void DisableGyroscopeFeature() {}

    // Launch.
    virtual void StoreLaunchLocalNotification() {}
    virtual void StoreLaunchRemoteNotification() {}
    virtual void BeginDeviceOrientationNotifications() {}
    virtual void InitializeRenderingViewForAPI(int /*api*/) {}
    virtual void InitializeDisplays() {}
    virtual void InitializeKeyboard() {}
    virtual void CreateViewHierarchy() {}
    virtual void ReleaseViewHierarchy() {}

    // Graphics start. The base answers true: the engine then renders on its device without graphics.
    virtual bool InitializeGfxDevice() { return true; }
    virtual void InitRenderingForAPI(int /*api*/) {}
    virtual void NotifyRenderDelegateMainDisplayInited() {}
    virtual void EnableMainDisplayCapture() {}
    virtual void StartMotionSensors() {}
    virtual void InitializeInput() {}
    virtual void UpdateDisplayListInEngine() {}

    // Views and orientation.
    virtual void UpdateOrientationFromSplashController() {}
    virtual void UpdateOrientationFromRootController() {}
    virtual void RemoveSplashScreen() {}
    virtual void InstallRootView() {}
    virtual void EnableViewAnimations() {}
    virtual void RecreateMainSurface() {}
    virtual void RecreateMainSurfaceIfNeeded() {}
    virtual void CheckOrientationRequest() {}

    // Frames.
    virtual void UpdateMotionSensors() {}
    virtual void UpdateTouchesForFrame() {}
    virtual void PrepareFrameRendering() {}
    virtual void TeardownRendering() {}
    // Every finished frame's statistics, whether or not it is then shown.
    virtual void NoteFrameStatistics(const PresentFrameRecord& /*record*/) {}
    virtual void PresentDisplays() {}
    virtual void StopCurrentMovie() {}
    virtual void StopMotionUpdates() {}

    // The process's status when the run ends normally: non-zero once something the run was asked
    // to do has failed.
    virtual int GetExitStatus() const { return 0; }
    // Once the frame loop has taken the quit request, before the engine shuts down.
    virtual void EndRun() {}
};

ShellOperations& GetShellOperations();
// Not owned; null restores the base.
void SetShellOperations(ShellOperations* operations);

} // namespace Orvex
