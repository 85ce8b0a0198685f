// Classes/OrvexAppController+Notifications.cpp
#include "Classes/OrvexAppController.h"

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

void OrvexAppController::DidReceiveRemoteNotification(Application& application,
                                                      const PropertyValue& payload) {
    PostFromController(application, *this, "kOrvexDidReceiveRemoteNotification", &payload);
    AddReceivedRemoteNotification(payload);
}

void OrvexAppController::DidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                          const std::vector<uint8_t>& token) {
    PostFromController(application, *this, "kOrvexDidRegisterForRemoteNotificationsWithDeviceToken", &token);
    SetRemoteNotificationDeviceToken(token);
}

void OrvexAppController::DidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                          const std::string& error) {
    PostFromController(application, *this, "kOrvexDidFailToRegisterForRemoteNotificationsWithError", &error);
    SetRemoteNotificationError(error);
}

bool OrvexAppController::OpenURL(Application& application, const std::string& url,
                                 const std::string* sourceApplication, const PropertyValue* annotation) {
    PropertyValue arguments;
    arguments.Set("url", PropertyValue(url));
    if (sourceApplication != nullptr)
        arguments.Set("sourceApplication", PropertyValue(*sourceApplication));
    if (annotation != nullptr)
        arguments.Set("annotation", *annotation);
    PostFromController(application, *this, "kOrvexOnOpenURL", &arguments);
    return true;
}

} // namespace Orvex
