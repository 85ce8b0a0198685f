// Runtime/Platform/Notifications/NotificationIntake.h
// What the application was told about notifications, kept for the scripts: the local and remote
// notifications received, in arrival order, the last push-registration token and error, and the
// engine's numbering of calendars. Main thread only; everything lives until the process ends.
#pragma once
#include "Platform/AppFramework/LocalNotification.h"
#include "Platform/AppFramework/PropertyValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// A remote notification's payload as the engine reads it.
struct RemoteNotificationRecord {
    std::string alertBody;
    bool hasAction = true;
    int32_t badge = 0;
    std::string soundName;
    // A dictionary of every top-level key but "aps"; null when the payload has none.
    PropertyValue userInfo;
};

// Values of the wrong type are skipped, so a malformed payload yields what it holds of the rest.
RemoteNotificationRecord ParseRemoteNotification(const PropertyValue& payload);

void AddReceivedLocalNotification(const LocalNotification& notification);
void AddReceivedRemoteNotification(const PropertyValue& payload);
const std::vector<LocalNotification>& GetReceivedLocalNotifications();
const std::vector<RemoteNotificationRecord>& GetReceivedRemoteNotifications();

void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token);
// Null until a token arrives.
const std::vector<uint8_t>* GetRemoteNotificationDeviceToken();
// The error's localized description; an empty one is stored as "unknown error".
void SetRemoteNotificationError(const std::string& localizedDescription);
const std::string& GetRemoteNotificationError();

// Calendar numbers 0 Gregorian to 10 ISO 8601 and the system's calendar identifiers. Numbers 7 to 10
// exist only on systems from 4.0 on.
constexpr int32_t kCalendarCount = 11;
// Null for a number without a calendar.
const char* CalendarIdentifierFromNumber(int32_t number);
// -1 for an identifier without a number.
int32_t CalendarNumberFromIdentifier(const std::string& identifier);

} // namespace Orvex
