// Classes/OrvexAppController+Notifications.cpp
#include "Classes/OrvexAppController.h"

#include "Assets/hub/MirvenHubAppRoutes.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/LocalNotification.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Runtime/Platform/Notifications/NotificationIntake.h"

namespace Orvex {
namespace {

// The application controller posts each of these with itself as object and what it received as the
// notification's content.
void PostFromController(Application& application, const OrvexAppController& controller, const char* name,
                        const void* content) {
    Notification notification;
    notification.name = name;
    notification.object = &controller;
    notification.content = content;
    application.GetNotificationCenter().Post(notification);
}

} // namespace

void OrvexAppController::DidReceiveLocalNotification(Application& application,
                                                     const LocalNotification& notification) {
    PostFromController(application, *this, "kOrvexDidReceiveLocalNotification", &notification);
    AddReceivedLocalNotification(notification);
}

// The hub's handlers take the remote-notification and URL callbacks in place of the shell's own
// postings: a push reaches the scripts as the hub's message, the token the hub client, and a URL
// the social client or hub its scheme names.
void OrvexAppController::DidReceiveRemoteNotification(Application&, const PropertyValue& payload) {
    Game::MirvenHubAppRoutes::didReceiveRemoteNotification(payload);
}

void OrvexAppController::DidRegisterUserNotificationSettings(Application& application, int) {
    Game::MirvenHubAppRoutes::didRegisterUserNotificationSettings(application);
}

void OrvexAppController::HandleActionWithIdentifier(Application&, const std::string& identifier,
                                                    const PropertyValue&, std::function<void()> completion) {
    Game::MirvenHubAppRoutes::handleActionWithIdentifier(identifier);
    if (completion)
        completion();
}

void OrvexAppController::DidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                          const std::vector<uint8_t>& token) {
    Game::MirvenHubAppRoutes::didRegisterForRemoteNotificationsWithDeviceToken(token);
}

void OrvexAppController::DidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string& error) {
    Game::MirvenHubAppRoutes::didFailToRegisterForRemoteNotificationsWithError(error);
}

bool OrvexAppController::OpenURL(Application&, const std::string& url, const std::string* sourceApplication,
                                 const PropertyValue*) {
    return Game::MirvenHubAppRoutes::openURL(url, sourceApplication);
}

} // namespace Orvex
