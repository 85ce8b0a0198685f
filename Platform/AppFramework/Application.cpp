#include "Platform/AppFramework/Application.h"

#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/Image.h"

#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Window.h"

#include <algorithm>

namespace Orvex {

const char* const UIApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
const char* const UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
const char* const UIApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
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

const float kStatusBarHeight = 20.0f;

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
    UserInfo launchOptions = options;
    // GCC 12 at -O2 sees an overlapping copy in assigning a literal to a new map value's string,
    // which cannot overlap (its bug 105329); nothing else here is kept from the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (m_LaunchLocal)
        launchOptions[UIApplicationLaunchOptionsLocalNotificationKey] = "1";
    if (m_LaunchRemote)
        launchOptions[UIApplicationLaunchOptionsRemoteNotificationKey] = "1";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    const bool launched = m_Delegate ? m_Delegate->DidFinishLaunching(*this, launchOptions) : true;
    m_NotificationCenter.Post(UIApplicationDidFinishLaunchingNotification, this, launchOptions);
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

void Application::ReceiveLocalNotification(const LocalNotification& notification) {
    if (m_Delegate)
        m_Delegate->DidReceiveLocalNotification(*this, notification);
}

void Application::ReceiveRemoteNotification(const PropertyValue& payload) {
    if (m_Delegate)
        m_Delegate->DidReceiveRemoteNotification(*this, payload);
}

void Application::RegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token) {
    if (m_Delegate)
        m_Delegate->DidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::FailToRegisterForRemoteNotifications(const std::string& error) {
    if (m_Delegate)
        m_Delegate->DidFailToRegisterForRemoteNotificationsWithError(*this, error);
}

void Application::RegisterUserNotificationSettings(int types) {
    m_NotificationTypes = types;
    if (m_Delegate)
        m_Delegate->DidRegisterUserNotificationSettings(*this, types);
}

void Application::HandleRemoteNotificationAction(const std::string& identifier, const PropertyValue& payload,
                                                 std::function<void()> completion) {
    if (m_Delegate)
        m_Delegate->HandleActionWithIdentifier(*this, identifier, payload, std::move(completion));
    else if (completion)
        completion();
}

// As on the device, an application is handed only URLs of the schemes its information file
// registers; the delegate's routes may then go by scheme prefix alone.
bool Application::ReceiveOpenURL(const std::string& url, const std::string* sourceApplication,
                                 const PropertyValue* annotation) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    Bundle bundle;
    const std::vector<std::string> schemes =
        bundle.Open(Image::GetMainBundleFolder()) ? bundle.GetURLSchemes() : std::vector<std::string>();
    if (std::find(schemes.begin(), schemes.end(), url.substr(0, colon)) == schemes.end())
        return false;
    return m_Delegate && m_Delegate->OpenURL(*this, url, sourceApplication, annotation);
}

bool Application::OpenURL(const std::string& url) {
    m_OpenedURLs.push_back(url);
    return m_OpenURLHandler && m_OpenURLHandler(url);
}

void Application::SetBackKeyTaker(const void* owner, BackKeyTaker taker) {
    m_BackKeyOwner = owner;
    m_BackKeyTaker = std::move(taker);
}

void Application::ClearBackKeyTaker(const void* owner) {
    if (owner != m_BackKeyOwner)
        return;
    m_BackKeyOwner = nullptr;
    m_BackKeyTaker = nullptr;
}

// The taker may clear itself as it runs, so it runs from a copy.
bool Application::PressBackKey() {
    if (!m_BackKeyTaker)
        return false;
    const BackKeyTaker taker = m_BackKeyTaker;
    taker();
    return true;
}

bool Application::CanOpenURL(const std::string& url) const {
    const std::string scheme = url.substr(0, url.find(':'));
    return url.find(':') != std::string::npos &&
           std::find(m_OpenableSchemes.begin(), m_OpenableSchemes.end(), scheme) != m_OpenableSchemes.end();
}

int Application::GetSharedStatusBarOrientation() {
    return s_SharedApplication != nullptr ? s_SharedApplication->m_StatusBarOrientation : 1;
}

void Application::SetStatusBarOrientation(int orientation) {
    const int previous = m_StatusBarOrientation;
    m_StatusBarOrientation = orientation >= 1 && orientation <= 4 ? orientation : 1;
    if (m_StatusBarOrientation != previous)
        m_NotificationCenter.Post(UIApplicationDidChangeStatusBarOrientationNotification, this);
}

Rect Application::GetStatusBarFrame() const {
    if (m_StatusBarHidden)
        return {};
    const Window* window = GetKeyWindow();
    const float width =
        window ? window->GetBounds().size.width : Screen::GetMainScreen().GetBounds().size.width;
    return {{0.0f, 0.0f}, {width, kStatusBarHeight}};
}

Window* Application::GetKeyWindow() const {
    return Window::GetKeyWindow();
}

} // namespace Orvex
