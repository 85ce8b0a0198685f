#include "Platform/AppFramework/Application.h"

#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"

namespace Orvex {

const char* const UIApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
const char* const UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
const char* const UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
const char* const UIApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";
const char* const UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
const char* const UIApplicationLaunchOptionsLocalNotificationKey =
    "UIApplicationLaunchOptionsLocalNotificationKey";
const char* const UIApplicationLaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

namespace {

Application* s_SharedApplication = nullptr;

} // namespace

Application::Application(RunLoop& mainLoop, RefreshClock& refreshClock)
    : m_MainLoop(mainLoop), m_RefreshClock(refreshClock), m_NotificationCenter(mainLoop) {
    if (s_SharedApplication == nullptr)
        s_SharedApplication = this;
}

Application::~Application() {
    // The delegate may still reach the application while it goes.
    m_Delegate.reset();
    if (s_SharedApplication == this)
        s_SharedApplication = nullptr;
}

Application* Application::GetShared() {
    return s_SharedApplication;
}

bool Application::CreateDelegate(const char* className) {
    m_Delegate = ApplicationDelegateRegistry::Create(className);
    return m_Delegate != nullptr;
}

bool Application::FinishLaunching(const UserInfo& options) {
    const bool launched = m_Delegate ? m_Delegate->DidFinishLaunching(*this, options) : true;
    m_NotificationCenter.Post(UIApplicationDidFinishLaunchingNotification, this, options);
    return launched;
}

void Application::Deliver(void (ApplicationDelegate::*message)(Application&), const char* notificationName) {
    if (m_Delegate)
        (m_Delegate.get()->*message)(*this);
    m_NotificationCenter.Post(notificationName, this);
}

void Application::BecomeActive() {
    Deliver(&ApplicationDelegate::DidBecomeActive, UIApplicationDidBecomeActiveNotification);
}

void Application::ResignActive() {
    Deliver(&ApplicationDelegate::WillResignActive, UIApplicationWillResignActiveNotification);
}

void Application::EnterBackground() {
    Deliver(&ApplicationDelegate::DidEnterBackground, UIApplicationDidEnterBackgroundNotification);
}

void Application::EnterForeground() {
    Deliver(&ApplicationDelegate::WillEnterForeground, UIApplicationWillEnterForegroundNotification);
}

void Application::ReceiveMemoryWarning() {
    Deliver(&ApplicationDelegate::DidReceiveMemoryWarning, UIApplicationDidReceiveMemoryWarningNotification);
}

void Application::Terminate() {
    Deliver(&ApplicationDelegate::WillTerminate, UIApplicationWillTerminateNotification);
    m_Terminated = true;
}

} // namespace Orvex
