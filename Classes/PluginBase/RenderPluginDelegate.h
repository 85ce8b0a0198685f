// Classes/PluginBase/RenderPluginDelegate.h
// How native plug-ins attach to the shell: as the controller's render delegate, called at fixed
// points of the rendering life cycle, and as listeners of the application's life cycle.
#pragma once
#include "Platform/AppFramework/MessageTarget.h"
#include "Platform/AppFramework/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvex {

struct OrvexDisplaySurfaceBase;
struct RenderingSurfaceParams;

// The one argument a render-delegate message carries: the main display's surface record, the
// surface parameters about to be used, or an orientation (engine numbering 1..4).
using RenderDelegateArgument =
    std::variant<std::monostate, OrvexDisplaySurfaceBase*, RenderingSurfaceParams*, int32_t>;

// An object that hears the application's life cycle. Each message is optional: it is observed only
// when the object declares it ("didBecomeActive:" and the like) through its MessageTarget.
class LifeCycleListener : public MessageTarget {
public:
    // Stops observing, so a posting never reaches a listener that is gone.
    ~LifeCycleListener() override;

    virtual void DidFinishLaunching(const Notification&) {}
    virtual void DidBecomeActive(const Notification&) {}
    virtual void WillResignActive(const Notification&) {}
    virtual void DidEnterBackground(const Notification&) {}
    virtual void WillEnterForeground(const Notification&) {}
    virtual void WillTerminate(const Notification&) {}

private:
    friend void RegisterLifeCycleListener(LifeCycleListener* listener);
    void StopObserving();

    NotificationCenter* m_Center = nullptr;
    std::vector<NotificationCenter::ObserverToken> m_Tokens;
};

// A native plug-in attached to the shell's rendering life cycle as the controller's render
// delegate. "mainDisplayInited:" is answered by every render delegate; the others are optional
// and sent only when declared.
class RenderPluginDelegate : public LifeCycleListener {
public:
    RenderPluginDelegate();

    // Keeps the surface and registers for the life-cycle notifications the object declares.
    virtual void MainDisplayInited(OrvexDisplaySurfaceBase* surface);
    // The delegate may change the parameters before the main surface is made again.
    virtual void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnOrientationChange(int32_t) {}
    virtual void OnFrameResolved() {}
    virtual void OnDidBecomeActive() {}
    virtual void OnWillResignActive() {}
    virtual void OnDidReceiveMemoryWarning() {}
    virtual void OnWillTerminate() {}

    // Sends the message named by the selector when the object answers it. A message that takes an
    // argument is not sent with one of the wrong kind; the others ignore theirs. True when sent.
    bool Perform(std::string_view selector, const RenderDelegateArgument& argument = {});

    OrvexDisplaySurfaceBase* GetMainDisplaySurface() const { return m_MainDisplaySurface; }

private:
    OrvexDisplaySurfaceBase* m_MainDisplaySurface = nullptr;
};

// Fans every render-delegate message out to the members of its array, in order. Every member must
// be a render delegate: anything else stops the program.
class RenderPluginArrayDelegate : public RenderPluginDelegate {
public:
    RenderPluginArrayDelegate();

    void SetDelegateArray(std::vector<std::shared_ptr<MessageTarget>> delegates);
    const std::vector<std::shared_ptr<MessageTarget>>& GetDelegateArray() const { return m_DelegateArray; }

    void CallSelectorOnArray(std::string_view selector);
    void CallSelectorOnArray(std::string_view selector, const RenderDelegateArgument& argument);

    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnOrientationChange(int32_t orientation) override;
    void OnFrameResolved() override;
    void OnDidBecomeActive() override;
    void OnWillResignActive() override;
    void OnDidReceiveMemoryWarning() override;
    void OnWillTerminate() override;

private:
    std::vector<std::shared_ptr<MessageTarget>> m_DelegateArray;
};

// Send a message to the application controller's render delegate when there is one and it answers
// the selector ("onFrameResolved", "onOrientationChange:" ...).
void OrvexNotifyRenderDelegate(std::string_view selector);
void OrvexNotifyRenderDelegateWithArg(std::string_view selector, const RenderDelegateArgument& argument);

// Observes, from any sender, the application notification of each life-cycle message the object
// declares.
void RegisterLifeCycleListener(LifeCycleListener* listener);

// Posts the name with the application controller's root view controller as object.
void PostMainViewNotification(const char* name);

} // namespace Orvex
