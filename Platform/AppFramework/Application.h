// Platform/AppFramework/Application.h
#pragma once
#include "Platform/AppFramework/LocalNotification.h"
#include "Platform/AppFramework/LocalNotificationSchedule.h"
#include "Platform/AppFramework/Notification.h"
#include "Platform/AppFramework/NotificationCenter.h"
#include "Platform/AppFramework/PropertyValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

class ApplicationDelegate;
class Window;
struct Rect;
class RefreshClock;
class RunLoop;

// Names of the notifications that follow the application's life-cycle messages, and of the launch
// options that carry a notification the application was launched for.
extern const char* const UIApplicationDidFinishLaunchingNotification;
extern const char* const UIApplicationDidBecomeActiveNotification;
extern const char* const UIApplicationWillResignActiveNotification;
extern const char* const UIApplicationDidEnterBackgroundNotification;
extern const char* const UIApplicationWillEnterForegroundNotification;
extern const char* const UIApplicationDidReceiveMemoryWarningNotification;
extern const char* const UIApplicationWillTerminateNotification;
extern const char* const UIApplicationDidChangeStatusBarOrientationNotification;
extern const char* const UIApplicationLaunchOptionsLocalNotificationKey;
extern const char* const UIApplicationLaunchOptionsRemoteNotificationKey;

// The running application: its main run loop, the refresh clock its display links follow, the
// default notification centre and the controller (delegate). A back end delivers the life cycle
// through it: each event sends the delegate its message and then posts the matching notification,
// with the application as sender.
class Application {
public:
    Application(RunLoop& mainLoop, RefreshClock& refreshClock);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The first application made and still alive, or null.
    static Application* GetShared();

    RunLoop& GetMainRunLoop() const { return m_MainLoop; }
    RefreshClock& GetRefreshClock() const { return m_RefreshClock; }
    NotificationCenter& GetNotificationCenter() { return m_NotificationCenter; }

    // Makes the delegate from the class registered under the name; false when there is none.
    bool CreateDelegate(const char* className);
    ApplicationDelegate* GetDelegate() const { return m_Delegate.get(); }

    // The notification the application is launched for, if any: its launch option is then set,
    // and the delegate reads the notification here.
    void SetLaunchLocalNotification(const LocalNotification& notification) { m_LaunchLocal = notification; }
    void SetLaunchRemoteNotification(const PropertyValue& payload) { m_LaunchRemote = payload; }
    const LocalNotification* GetLaunchLocalNotification() const {
        return m_LaunchLocal ? &*m_LaunchLocal : nullptr;
    }
    const PropertyValue* GetLaunchRemoteNotification() const {
        return m_LaunchRemote ? &*m_LaunchRemote : nullptr;
    }

    bool FinishLaunching(const UserInfo& options);
    void BecomeActive();
    void ResignActive();
    void EnterBackground();
    void EnterForeground();
    void ReceiveMemoryWarning();
    void Terminate();
    bool IsTerminated() const { return m_Terminated; }

    // The back end's (or a test's) deliveries of the delegate's notification and URL messages.
    void ReceiveLocalNotification(const LocalNotification& notification);
    void ReceiveRemoteNotification(const PropertyValue& payload);
    void RegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token);
    void FailToRegisterForRemoteNotifications(const std::string& error);
    // The delegate's answer; false without a delegate or for a scheme the main bundle's information
    // file does not register.
    bool ReceiveOpenURL(const std::string& url, const std::string* sourceApplication,
                        const PropertyValue* annotation);

    // The application asking the system to open a URL: recorded, and answered by the handler when
    // one is set (false otherwise).
    using OpenURLHandler = std::function<bool(const std::string& url)>;
    bool OpenURL(const std::string& url);
    void SetOpenURLHandler(OpenURLHandler handler) { m_OpenURLHandler = std::move(handler); }
    const std::vector<std::string>& GetOpenedURLs() const { return m_OpenedURLs; }
    // Whether an application for the URL's scheme is installed: the schemes set here (none by
    // default, as no other application is here).
    bool CanOpenURL(const std::string& url) const;
    void SetOpenableSchemes(std::vector<std::string> schemes) { m_OpenableSchemes = std::move(schemes); }

    // The device's back key goes first to a view shown over the game (a hub page) while it is up,
    // so that the game behind does not act on the same press; a taker is cleared only by its owner.
    using BackKeyTaker = std::function<void()>;
    void SetBackKeyTaker(const void* owner, BackKeyTaker taker);
    void ClearBackKeyTaker(const void* owner);
    // True when a taker took the press.
    bool PressBackKey();

    // Interface orientation 1 to 4 of the status bar; other values read as 1.
    int GetStatusBarOrientation() const { return m_StatusBarOrientation; }
    // The shared application's; portrait (1) without one.
    static int GetSharedStatusBarOrientation();
    void SetStatusBarOrientation(int orientation);
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    int GetStatusBarStyle() const { return m_StatusBarStyle; }
    void SetStatusBarStyle(int style) { m_StatusBarStyle = style; }
    // 20 points high across the top of the main screen while shown, empty while hidden.
    Rect GetStatusBarFrame() const;

    Window* GetKeyWindow() const;

    // The local notifications the application scheduled for itself.
    LocalNotificationSchedule& GetLocalNotificationSchedule() { return m_LocalNotifications; }
    // The notification types (badge 1, sound 2, alert 4) the user was asked to allow.
    // The system answers a settings registration at once with the settings it granted: all asked.
    void RegisterUserNotificationSettings(int types);
    int GetRegisteredNotificationTypes() const { return m_NotificationTypes; }
    // No push service is here, so no token follows; the request is recorded.
    void RegisterForRemoteNotifications() { m_RegisteredForRemoteNotifications = true; }
    bool IsRegisteredForRemoteNotifications() const { return m_RegisteredForRemoteNotifications; }
    // The player chose an action of a remote notification; the delegate calls the completion.
    void HandleRemoteNotificationAction(const std::string& identifier, const PropertyValue& payload,
                                        std::function<void()> completion);

private:
    void Deliver(void (ApplicationDelegate::*message)(Application&), const char* notificationName);

    RunLoop& m_MainLoop;
    RefreshClock& m_RefreshClock;
    NotificationCenter m_NotificationCenter;
    std::unique_ptr<ApplicationDelegate> m_Delegate;
    std::optional<LocalNotification> m_LaunchLocal;
    std::optional<PropertyValue> m_LaunchRemote;
    bool m_Terminated = false;
    OpenURLHandler m_OpenURLHandler;
    const void* m_BackKeyOwner = nullptr;
    BackKeyTaker m_BackKeyTaker;
    std::vector<std::string> m_OpenedURLs;
    std::vector<std::string> m_OpenableSchemes;
    LocalNotificationSchedule m_LocalNotifications;
    int m_NotificationTypes = 0;
    bool m_RegisteredForRemoteNotifications = false;
    int m_StatusBarOrientation = 1;
    bool m_StatusBarHidden = false;
    int m_StatusBarStyle = 0;
};

} // namespace Orvex
