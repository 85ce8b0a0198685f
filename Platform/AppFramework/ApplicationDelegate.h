// Platform/AppFramework/ApplicationDelegate.h
#pragma once
#include "Platform/AppFramework/Notification.h"

namespace Orvex {

class Application;

// What the application tells its controller about its life cycle, on the main thread. Every
// message does nothing unless the controller overrides it.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool DidFinishLaunching(Application& application, const UserInfo& options);
    virtual void DidBecomeActive(Application& application);
    virtual void WillResignActive(Application& application);
    virtual void DidEnterBackground(Application& application);
    virtual void WillEnterForeground(Application& application);
    virtual void DidReceiveMemoryWarning(Application& application);
    virtual void WillTerminate(Application& application);
};

} // namespace Orvex
