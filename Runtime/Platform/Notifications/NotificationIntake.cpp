// Runtime/Platform/Notifications/NotificationIntake.cpp
#include "Runtime/Platform/Notifications/NotificationIntake.h"

#include "Platform/AppFramework/DeviceRecord.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Orvex {
namespace {

// The system's identifiers, indexed by the engine's calendar number.
constexpr const char* kCalendarIdentifiers[kCalendarCount] = {
    "gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
    "japanese",  "roc",      "persian", "indian", "iso8601",
};
constexpr int32_t kCalendarsBeforeSystem4 = 7;

// The tables are fixed once, by the system the process started on.
int32_t GetCalendarCount() {
    static const int32_t count = DeviceRecord::GetCurrent().CompareSystemVersion("4.0") >= 0
                                     ? kCalendarCount
                                     : kCalendarsBeforeSystem4;
    return count;
}

struct Intake {
    std::vector<LocalNotification> local;
    std::vector<RemoteNotificationRecord> remote;
    std::optional<std::vector<uint8_t>> token;
    std::string error;
};

Intake& GetIntake() {
    static Intake intake;
    return intake;
}

// A whole number that fits 32 bits, from an integer or a real; none for anything else.
std::optional<int32_t> ToInt32(const PropertyValue& value) {
    double number;
    if (const int64_t* integer = value.AsInteger())
        number = static_cast<double>(*integer);
    else if (const double* real = value.AsReal())
        number = std::trunc(*real);
    else
        return std::nullopt;
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(number);
}

std::optional<bool> ToBool(const PropertyValue& value) {
    if (const bool* flag = value.AsBool())
        return *flag;
    if (const int64_t* integer = value.AsInteger())
        return *integer != 0;
    return std::nullopt;
}

void ParseAlert(const PropertyValue& alert, RemoteNotificationRecord& record) {
    if (const std::string* text = alert.AsString()) {
        record.alertBody = *text;
        return;
    }
    if (alert.AsDictionary() == nullptr)
        return;
    if (const PropertyValue* body = alert.Find("body"); body != nullptr && body->AsString() != nullptr)
        record.alertBody = *body->AsString();
    if (const PropertyValue* showView = alert.Find("show-view")) {
        if (std::optional<bool> flag = ToBool(*showView))
            record.hasAction = *flag;
    }
}

void ParseAps(const PropertyValue& aps, RemoteNotificationRecord& record) {
    if (const PropertyValue* alert = aps.Find("alert"))
        ParseAlert(*alert, record);
    if (const PropertyValue* badge = aps.Find("badge")) {
        if (std::optional<int32_t> number = ToInt32(*badge))
            record.badge = *number;
    }
    if (const PropertyValue* sound = aps.Find("sound"); sound != nullptr && sound->AsString() != nullptr)
        record.soundName = *sound->AsString();
}

} // namespace

RemoteNotificationRecord ParseRemoteNotification(const PropertyValue& payload) {
    RemoteNotificationRecord record;
    const PropertyValue::Dictionary* entries = payload.AsDictionary();
    if (entries == nullptr)
        return record;
    for (const auto& [key, value] : *entries) {
        if (key != "aps")
            record.userInfo.Set(key, value);
        else if (value.AsDictionary() != nullptr)
            ParseAps(value, record);
    }
    return record;
}

void AddReceivedLocalNotification(const LocalNotification& notification) {
    GetIntake().local.push_back(notification);
}

void AddReceivedRemoteNotification(const PropertyValue& payload) {
    GetIntake().remote.push_back(ParseRemoteNotification(payload));
}

const std::vector<LocalNotification>& GetReceivedLocalNotifications() {
    return GetIntake().local;
}

const std::vector<RemoteNotificationRecord>& GetReceivedRemoteNotifications() {
    return GetIntake().remote;
}

void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token) {
    GetIntake().token = token;
}

const std::vector<uint8_t>* GetRemoteNotificationDeviceToken() {
    const std::optional<std::vector<uint8_t>>& token = GetIntake().token;
    return token ? &*token : nullptr;
}

void SetRemoteNotificationError(const std::string& localizedDescription) {
    GetIntake().error = localizedDescription.empty() ? "unknown error" : localizedDescription;
}

const std::string& GetRemoteNotificationError() {
    return GetIntake().error;
}

const char* CalendarIdentifierFromNumber(int32_t number) {
    return number >= 0 && number < GetCalendarCount() ? kCalendarIdentifiers[number] : nullptr;
}

int32_t CalendarNumberFromIdentifier(const std::string& identifier) {
    for (int32_t number = 0; number < GetCalendarCount(); ++number) {
        if (identifier == kCalendarIdentifiers[number])
            return number;
    }
    return -1;
}

} // namespace Orvex
