// Platform/AppFramework/ApplicationDelegate.h
#pragma once
#include "Platform/AppFramework/Notification.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex {

class Application;
class PropertyValue;
struct LocalNotification;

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

    virtual void DidReceiveLocalNotification(Application& application, const LocalNotification& notification);
    virtual void DidReceiveRemoteNotification(Application& application, const PropertyValue& payload);
    virtual void DidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                  const std::vector<uint8_t>& token);
    // The error's localized description; empty when it has none.
    virtual void DidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                  const std::string& error);
    virtual void DidRegisterUserNotificationSettings(Application& application, int types);
    // The default calls the completion at once.
    virtual void HandleActionWithIdentifier(Application& application, const std::string& identifier,
                                            const PropertyValue& payload, std::function<void()> completion);
    // Source application and annotation are null when the system gave none; false by default.
    virtual bool OpenURL(Application& application, const std::string& url,
                         const std::string* sourceApplication, const PropertyValue* annotation);
};

} // namespace Orvex
