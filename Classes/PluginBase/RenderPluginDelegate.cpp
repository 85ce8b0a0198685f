// Classes/PluginBase/RenderPluginDelegate.cpp
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/OrvexAppController.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/AssertionHandler.h"

#include <utility>

namespace Orvex {
namespace {

struct LifeCycleMessage {
    const char* notification;
    const char* selector;
    void (LifeCycleListener::*method)(const Notification&);
};

const LifeCycleMessage kLifeCycleMessages[] = {
    {UIApplicationDidFinishLaunchingNotification,
     "didFinishLaunching:", &LifeCycleListener::DidFinishLaunching},
    {UIApplicationDidBecomeActiveNotification, "didBecomeActive:", &LifeCycleListener::DidBecomeActive},
    {UIApplicationWillResignActiveNotification, "willResignActive:", &LifeCycleListener::WillResignActive},
    {UIApplicationDidEnterBackgroundNotification,
     "didEnterBackground:", &LifeCycleListener::DidEnterBackground},
    {UIApplicationWillEnterForegroundNotification,
     "willEnterForeground:", &LifeCycleListener::WillEnterForeground},
    {UIApplicationWillTerminateNotification, "willTerminate:", &LifeCycleListener::WillTerminate},
};

// One render-delegate message: false when the argument is not of the kind it takes.
struct RenderMessage {
    std::string_view selector;
    bool (*send)(RenderPluginDelegate& delegate, const RenderDelegateArgument& argument);
};

template <void (RenderPluginDelegate::*Method)()>
bool SendPlain(RenderPluginDelegate& delegate, const RenderDelegateArgument&) {
    (delegate.*Method)();
    return true;
}

template <typename Argument, void (RenderPluginDelegate::*Method)(Argument)>
bool SendWith(RenderPluginDelegate& delegate, const RenderDelegateArgument& argument) {
    const Argument* value = std::get_if<Argument>(&argument);
    if (value == nullptr)
        return false;
    (delegate.*Method)(*value);
    return true;
}

using D = RenderPluginDelegate;

constexpr RenderMessage kRenderMessages[] = {
    {"mainDisplayInited:", &SendWith<OrvexDisplaySurfaceBase*, &D::MainDisplayInited>},
    {"onBeforeMainDisplaySurfaceRecreate:",
     &SendWith<RenderingSurfaceParams*, &D::OnBeforeMainDisplaySurfaceRecreate>},
    {"onAfterMainDisplaySurfaceRecreate", &SendPlain<&D::OnAfterMainDisplaySurfaceRecreate>},
    {"onOrientationChange:", &SendWith<int32_t, &D::OnOrientationChange>},
    {"onFrameResolved", &SendPlain<&D::OnFrameResolved>},
    {"onDidBecomeActive", &SendPlain<&D::OnDidBecomeActive>},
    {"onWillResignActive", &SendPlain<&D::OnWillResignActive>},
    {"onDidReceiveMemoryWarning", &SendPlain<&D::OnDidReceiveMemoryWarning>},
    {"onWillTerminate", &SendPlain<&D::OnWillTerminate>},
};

RenderPluginDelegate* GetControllerRenderDelegate() {
    OrvexAppController* controller = OrvexAppController::GetInstance();
    return controller != nullptr ? controller->GetRenderDelegate() : nullptr;
}

} // namespace

LifeCycleListener::~LifeCycleListener() {
    StopObserving();
}

void LifeCycleListener::StopObserving() {
    Application* application = Application::GetShared();
    // A centre that went with its application has dropped the registrations already.
    if (m_Center != nullptr && application != nullptr && &application->GetNotificationCenter() == m_Center) {
        for (NotificationCenter::ObserverToken token : m_Tokens)
            m_Center->RemoveObserver(token);
    }
    m_Tokens.clear();
    m_Center = nullptr;
}

void RegisterLifeCycleListener(LifeCycleListener* listener) {
    Application* application = Application::GetShared();
    if (listener == nullptr || application == nullptr)
        return;
    listener->StopObserving();
    listener->m_Center = &application->GetNotificationCenter();
    for (const LifeCycleMessage& message : kLifeCycleMessages) {
        if (!listener->RespondsTo(message.selector))
            continue;
        auto method = message.method;
        listener->m_Tokens.push_back(listener->m_Center->AddObserver(
            message.notification, nullptr,
            [listener, method](const Notification& notification) { (listener->*method)(notification); }));
    }
}

RenderPluginDelegate::RenderPluginDelegate() {
    NameClass("RenderPluginDelegate");
    DeclareResponds("mainDisplayInited:");
}

void RenderPluginDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface) {
    m_MainDisplaySurface = surface;
    RegisterLifeCycleListener(this);
}

bool RenderPluginDelegate::Perform(std::string_view selector, const RenderDelegateArgument& argument) {
    if (!RespondsTo(selector))
        return false;
    for (const RenderMessage& message : kRenderMessages) {
        if (message.selector == selector)
            return message.send(*this, argument);
    }
    return false;
}

RenderPluginArrayDelegate::RenderPluginArrayDelegate() {
    NameClass("RenderPluginArrayDelegate");
    for (const RenderMessage& message : kRenderMessages)
        DeclareResponds(message.selector.data());
}

void RenderPluginArrayDelegate::SetDelegateArray(std::vector<std::shared_ptr<MessageTarget>> delegates) {
    m_DelegateArray = std::move(delegates);
}

void RenderPluginArrayDelegate::CallSelectorOnArray(std::string_view selector) {
    CallSelectorOnArray(selector, RenderDelegateArgument{});
}

void RenderPluginArrayDelegate::CallSelectorOnArray(std::string_view selector,
                                                    const RenderDelegateArgument& argument) {
    for (const std::shared_ptr<MessageTarget>& member : m_DelegateArray) {
        auto* delegate = dynamic_cast<RenderPluginDelegate*>(member.get());
        if (delegate == nullptr)
            AssertionHandler::HandleFailure(
                "only render delegates can be added to RenderPluginArrayDelegate");
        delegate->Perform(selector, argument);
    }
}

void RenderPluginArrayDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface) {
    RenderPluginDelegate::MainDisplayInited(surface);
    CallSelectorOnArray("mainDisplayInited:", surface);
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) {
    CallSelectorOnArray("onBeforeMainDisplaySurfaceRecreate:", params);
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate() {
    CallSelectorOnArray("onAfterMainDisplaySurfaceRecreate");
}

void RenderPluginArrayDelegate::OnOrientationChange(int32_t orientation) {
    CallSelectorOnArray("onOrientationChange:", orientation);
}

void RenderPluginArrayDelegate::OnFrameResolved() {
    CallSelectorOnArray("onFrameResolved");
}

void RenderPluginArrayDelegate::OnDidBecomeActive() {
    CallSelectorOnArray("onDidBecomeActive");
}

void RenderPluginArrayDelegate::OnWillResignActive() {
    CallSelectorOnArray("onWillResignActive");
}

void RenderPluginArrayDelegate::OnDidReceiveMemoryWarning() {
    CallSelectorOnArray("onDidReceiveMemoryWarning");
}

void RenderPluginArrayDelegate::OnWillTerminate() {
    CallSelectorOnArray("onWillTerminate");
}

void OrvexNotifyRenderDelegate(std::string_view selector) {
    OrvexNotifyRenderDelegateWithArg(selector, RenderDelegateArgument{});
}

void OrvexNotifyRenderDelegateWithArg(std::string_view selector, const RenderDelegateArgument& argument) {
    if (RenderPluginDelegate* delegate = GetControllerRenderDelegate())
        delegate->Perform(selector, argument);
}

void PostMainViewNotification(const char* name) {
    Application* application = Application::GetShared();
    if (application == nullptr)
        return;
    OrvexAppController* controller = OrvexAppController::GetInstance();
    const void* rootController = controller != nullptr ? controller->GetRootViewController() : nullptr;
    application->GetNotificationCenter().Post(name, rootController);
}

} // namespace Orvex
