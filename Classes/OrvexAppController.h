// Classes/OrvexAppController.h
#pragma once
#include "Platform/AppFramework/ApplicationDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class Application;
class DisplayConnection;
class DisplayLink;
class OrvexView;
class PropertyValue;
class RenderPluginDelegate;
class View;
class ViewController;
class Window;
struct LocalNotification;
struct PresentFrameRecord;

// The application's controller: launches the engine without graphics, starts graphics one run-loop
// turn after the first activation, shows the game, drives one frame per display-link interval and
// turns the application's life cycle into engine pause, focus and shutdown. A subclass may take
// its place by registering under its own name and naming it with SetAppControllerClassName.
class OrvexAppController : public ApplicationDelegate {
public:
    OrvexAppController();
    ~OrvexAppController() override;

    // The controller of the shared application, when it is one of this class.
    static OrvexAppController* GetInstance();

    bool DidFinishLaunching(Application& application, const UserInfo& options) override;
    void DidBecomeActive(Application& application) override;
    void WillResignActive(Application& application) override;
    void DidEnterBackground(Application& application) override;
    void WillEnterForeground(Application& application) override;
    void DidReceiveMemoryWarning(Application& application) override;
    void WillTerminate(Application& application) override;
    // A local notification is posted on the default centre, then handed to the engine's
    // notification intake; the remote ones and opened URLs are the hub's (its routes).
    void DidReceiveLocalNotification(Application& application,
                                     const LocalNotification& notification) override;
    void DidReceiveRemoteNotification(Application& application, const PropertyValue& payload) override;
    void DidRegisterUserNotificationSettings(Application& application, int types) override;
    void HandleActionWithIdentifier(Application& application, const std::string& identifier,
                                    const PropertyValue& payload, std::function<void()> completion) override;
    void DidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                          const std::vector<uint8_t>& token) override;
    void DidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                          const std::string& error) override;
    bool OpenURL(Application& application, const std::string& url, const std::string* sourceApplication,
                 const PropertyValue* annotation) override;
    // Portrait, portrait upside down and both landscapes.
    int32_t SupportedInterfaceOrientationsForWindow() const { return 30; }

    // Graphics, first scene, game UI and display link; once per process.
    void StartOrvex(Application& application);
    void ShowGameUI();
    // Hooks for subclasses: at the end of launch, and before the render delegate hears that the
    // main display is ready.
    virtual void PreStartOrvex() {}
    virtual void ShouldAttachRenderDelegate() {}

    bool IsPaused() const;
    void SetPaused(bool paused);
    int32_t GetRenderingAPI() const;

    // Sent by the engine during graphics start, once the device exists.
    void CallbackGfxInited();

    // Rendering: the frame loop.
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    void CallbackPresent(const PresentFrameRecord* record);
    void CallbackFramerateChange(int32_t rate);

    DisplayLink* GetDisplayLink() const { return m_DisplayLink.get(); }
    bool IsGraphicsInitialized() const { return m_GraphicsInitialized; }
    bool IsEngineStarted() const { return m_EngineStarted; }
    bool IsPresentSuppressed() const { return m_SuppressPresent; }
    bool HasResignedActive() const { return m_ResignedActive; }
    bool IsStartScheduled() const { return m_StartScheduled; }
    // Set around a frame that must be rendered but not shown.
    void SetPresentSuppressed(bool suppressed) { m_SuppressPresent = suppressed; }

    // View handling: the main view, the root controller and orientation.
    // Makes the main display's view and keeps its window.
    void InitializeDisplays();
    // The main screen's view, called back while the main display makes its view.
    OrvexView* InitOrvexView();
    void CreateViewHierarchy();
    void ReleaseViewHierarchy();
    std::shared_ptr<ViewController> CreateAutorotatingOrvexViewController();
    // Null before OS 8.0; a value outside 1 to 4 stops the program.
    std::shared_ptr<ViewController> CreateOrvexViewControllerForOrientation(int32_t orientation);
    void TransitionToViewController(std::shared_ptr<ViewController> controller);
    // Every frame: applies an orientation the engine asks for.
    void CheckOrientationRequest();
    void OrientOrvex(int32_t orientation);
    void OnForcedOrientation(int32_t orientation);
    // The engine takes the orientation the controller's interface has.
    void UpdateOrientationFromController(const ViewController& controller);
    // The root view into the window under the root controller, in front.
    void InstallRootView();

    Window* GetWindow() const { return m_Window; }
    OrvexView* GetOrvexView() const { return m_OrvexView.get(); }
    View* GetRootView() const { return m_RootView; }
    ViewController* GetRootViewController() const { return m_RootController.get(); }
    DisplayConnection* GetMainDisplay() const { return m_MainDisplay; }
    RenderPluginDelegate* GetRenderDelegate() const { return m_RenderDelegate.get(); }
    void SetRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate) {
        m_RenderDelegate = std::move(delegate);
    }
    bool IsAutoRotationControllerInstalled() const { return m_AutoRotationControllerInstalled; }

protected:
    // A subclass may make its own main view or hierarchy; the hierarchy must assign m_RootView and
    // m_RootController.
    virtual std::shared_ptr<OrvexView> InitOrvexViewImpl();
    virtual void CreateViewHierarchyImpl();
    // A controller fixed to the requested orientation on OS 8.0 or later, else the auto-rotating one.
    virtual std::shared_ptr<ViewController> CreateRootViewController();

    DisplayConnection* m_MainDisplay = nullptr;
    // The main display's window; the display owns it.
    Window* m_Window = nullptr;
    std::shared_ptr<OrvexView> m_OrvexView;
    View* m_RootView = nullptr;
    std::shared_ptr<ViewController> m_RootController;
    std::shared_ptr<RenderPluginDelegate> m_RenderDelegate;
    bool m_AutoRotationControllerInstalled = false;

private:
    void SelectRenderingAPI();

    Application* m_Application = nullptr;
    std::unique_ptr<DisplayLink> m_DisplayLink;
    bool m_GraphicsInitialized = false;
    bool m_EngineStarted = false;
    bool m_SuppressPresent = false;
    bool m_ResignedActive = false;
    bool m_StartScheduled = false;
};

// The class the program makes its controller from: "OrvexAppController" unless a subclass named
// its own from a static initialiser before main.
const char* GetAppControllerClassName();
void SetAppControllerClassName(const char* className);

// The engine's notices to the shell, sent on to the shared application's controller.
void CallbackGfxInitedShim();
void CallbackPresentShim(const PresentFrameRecord* record);
void CallbackFramerateChangeShim(int32_t rate);

// The frame steps around the engine frame.
void RepaintStep();
void ForcedFrameStep();
void ProcessDisplayLinkFrame(bool forced);

} // namespace Orvex
