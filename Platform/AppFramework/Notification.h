// Platform/AppFramework/Notification.h
#pragma once
#include <map>
#include <string>

namespace Orvex {

// Extra values a notification or a launch carries, by key.
using UserInfo = std::map<std::string, std::string>;

// One posting of a notification centre: its name, the object that posted it (compared by
// identity only) and what it carries.
struct Notification {
    std::string name;
    const void* object = nullptr;
    UserInfo userInfo;
    // A typed value whose type the notification's name defines (a LocalNotification, a
    // PropertyValue payload ...); valid while the post lasts, null for most notifications.
    const void* content = nullptr;
};

} // namespace Orvex
