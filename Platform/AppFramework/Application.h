// Platform/AppFramework/Application.h
#pragma once
#include "Platform/AppFramework/Notification.h"
#include "Platform/AppFramework/NotificationCenter.h"

#include <memory>

namespace Orvex {

class ApplicationDelegate;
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

    bool FinishLaunching(const UserInfo& options);
    void BecomeActive();
    void ResignActive();
    void EnterBackground();
    void EnterForeground();
    void ReceiveMemoryWarning();
    void Terminate();
    bool IsTerminated() const { return m_Terminated; }

private:
    void Deliver(void (ApplicationDelegate::*message)(Application&), const char* notificationName);

    RunLoop& m_MainLoop;
    RefreshClock& m_RefreshClock;
    NotificationCenter m_NotificationCenter;
    std::unique_ptr<ApplicationDelegate> m_Delegate;
    bool m_Terminated = false;
};

} // namespace Orvex
