/*
 * Supplies the default answers behind the controller's messages, so a subclass overrides just
 * those it needs. Most bodies are empty; launching answers true, opening a URL answers false, and
 * a notification action runs its completion. No state is kept here, so no default depends on
 * another having run.
 */
#include "Platform/AppFramework/ApplicationDelegate.h"

namespace Orvex {

bool ApplicationDelegate::DidFinishLaunching(Application&, const UserInfo&) {
    return true;
}

void ApplicationDelegate::DidBecomeActive(Application&) {}
void ApplicationDelegate::WillResignActive(Application&) {}
void ApplicationDelegate::DidEnterBackground(Application&) {}
void ApplicationDelegate::WillEnterForeground(Application&) {}
void ApplicationDelegate::DidReceiveMemoryWarning(Application&) {}
void ApplicationDelegate::WillTerminate(Application&) {}
void ApplicationDelegate::DidReceiveLocalNotification(Application&, const LocalNotification&) {}
void ApplicationDelegate::DidReceiveRemoteNotification(Application&, const PropertyValue&) {}
void ApplicationDelegate::DidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                           const std::vector<uint8_t>&) {}
void ApplicationDelegate::DidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string&) {
}

void ApplicationDelegate::DidRegisterUserNotificationSettings(Application&, int) {}

void ApplicationDelegate::HandleActionWithIdentifier(Application&, const std::string&, const PropertyValue&,
                                                     std::function<void()> completion) {
    // Calling an empty std::function throws std::bad_function_call, hence the test. An override
    // replaces this body, and with it takes on the duty of calling the completion.
    if (completion)
        completion();
}

bool ApplicationDelegate::OpenURL(Application&, const std::string&, const std::string*,
                                  const PropertyValue*) {
    // Reads as "not handled", so a controller that takes URLs has to override this.
    return false;
}

} // namespace Orvex
