// Classes/OrvexShellOperations.h
#pragma once
#include "Classes/ShellOperations.h"

namespace Orvex {

struct ModuleAreaDoors;

// The shell's operations on this device: the notifications of the launch, displays and their
// OpenGL ES surfaces, the main view and its orientation, the splash screen, the keyboard, touches,
// the motion sensors and the render delegate.
class OrvexShellOperations : public ShellOperations {
public:
    // The doors the shell fills through its start-up: the graphics device's set-up, camera displays
    // and camera shader services, the on-screen keyboard, the display bindings, the touches' main
    // view and the views' rotation.
    static const ModuleAreaDoors& GetDoors();

    void InstallCrashReporter() override;
    void LookUpGameControllerFramework() override;
    void DisableGyroscopeFeature() override;
    void StoreLaunchLocalNotification() override;
    void StoreLaunchRemoteNotification() override;
    void BeginDeviceOrientationNotifications() override;
    void InitializeRenderingViewForAPI(int api) override;
    void InitializeDisplays() override;
    void InitializeKeyboard() override;
    void CreateViewHierarchy() override;
    void ReleaseViewHierarchy() override;

    bool InitializeGfxDevice() override;
    void InitRenderingForAPI(int api) override;
    void NotifyRenderDelegateMainDisplayInited() override;
    void EnableMainDisplayCapture() override;
    void StartMotionSensors() override;
    void InitializeInput() override;
    void UpdateDisplayListInEngine() override;

    void UpdateOrientationFromSplashController() override;
    void UpdateOrientationFromRootController() override;
    void RemoveSplashScreen() override;
    void InstallRootView() override;
    void EnableViewAnimations() override;
    void RecreateMainSurface() override;
    void RecreateMainSurfaceIfNeeded() override;
    void CheckOrientationRequest() override;

    void UpdateMotionSensors() override;
    void UpdateTouchesForFrame() override;
    void PrepareFrameRendering() override;
    void TeardownRendering() override;
    void PresentDisplays() override;
    void StopCurrentMovie() override;
    void StopMotionUpdates() override;
};

} // namespace Orvex
