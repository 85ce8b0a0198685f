// Platform/AppFramework/LocalNotificationSchedule.cpp
#include "Platform/AppFramework/LocalNotificationSchedule.h"

#include "Platform/AppFramework/PropertyListFile.h"
#include "Runtime/Core/Utilities/FileUtilities.h"

#include <algorithm>

namespace Orvex {
namespace {

// A schedule is a few records; a file far larger is not ours.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

PropertyValue Text(const std::string& text) {
    return PropertyValue(text);
}

// A missing key and a value of another type both read as an empty string, so a record lacking a
// field still loads.
std::string TextOf(const PropertyValue& record, const char* key) {
    const PropertyValue* found = record.Find(key);
    const std::string* text = found ? found->AsString() : nullptr;
    return text ? *text : std::string();
}

// Accepts either number form, because the badge and repeat interval are stored as integers and the
// fire date as a real. Anything else reads as 0.
double RealOf(const PropertyValue& record, const char* key) {
    const PropertyValue* found = record.Find(key);
    if (const double* real = found ? found->AsReal() : nullptr)
        return *real;
    const int64_t* integer = found ? found->AsInteger() : nullptr;
    return integer ? static_cast<double>(*integer) : 0.0;
}

// The keys must match those in FromRecord. A field left out of either is lost on reload, and
// Cancel, which compares whole notifications, may then find no match.
PropertyValue Record(const LocalNotification& notification) {
    PropertyValue record{PropertyValue::Dictionary{}};
    record.Set("fireDate", PropertyValue(notification.fireDate));
    record.Set("timeZone", Text(notification.timeZone));
    record.Set("alertBody", Text(notification.alertBody));
    record.Set("alertAction", Text(notification.alertAction));
    record.Set("hasAction", PropertyValue(notification.hasAction));
    record.Set("alertLaunchImage", Text(notification.alertLaunchImage));
    record.Set("soundName", Text(notification.soundName));
    record.Set("badge", PropertyValue(static_cast<int64_t>(notification.applicationIconBadgeNumber)));
    record.Set("repeatInterval", PropertyValue(static_cast<int64_t>(notification.repeatInterval)));
    record.Set("repeatCalendar", Text(notification.repeatCalendar));
    record.Set("userInfo", notification.userInfo);
    return record;
}

LocalNotification FromRecord(const PropertyValue& record) {
    LocalNotification notification;
    notification.fireDate = RealOf(record, "fireDate");
    notification.timeZone = TextOf(record, "timeZone");
    notification.alertBody = TextOf(record, "alertBody");
    notification.alertAction = TextOf(record, "alertAction");
    const PropertyValue* hasAction = record.Find("hasAction");
    // Only a stored false gives false; an absent key or a value that is no boolean gives true, the
    // field's default.
    notification.hasAction = !hasAction || !hasAction->AsBool() || *hasAction->AsBool();
    notification.alertLaunchImage = TextOf(record, "alertLaunchImage");
    notification.soundName = TextOf(record, "soundName");
    notification.applicationIconBadgeNumber = static_cast<int32_t>(RealOf(record, "badge"));
    notification.repeatInterval = static_cast<uint64_t>(RealOf(record, "repeatInterval"));
    notification.repeatCalendar = TextOf(record, "repeatCalendar");
    if (const PropertyValue* userInfo = record.Find("userInfo"))
        notification.userInfo = *userInfo;
    return notification;
}

} // namespace

void LocalNotificationSchedule::SetFile(std::string path) {
    m_Path = std::move(path);
    // The old entries go before anything is read, so two files' schedules never mix and each early
    // return leaves an empty one.
    m_Scheduled.clear();
    m_File = StoredFile(m_Path, "The notification schedule", kMaxFileBytes);
    std::string bytes;
    PropertyValue file;
    if (m_Path.empty() || m_File.Read(bytes) != StoredFile::Found::kRead)
        return;
    if (!PropertyListFile::ReadDictionary(bytes, file)) {
        // Marked only when the bytes were read but are no dictionary; a file that could not be
        // read returns above.
        m_File.SetDamaged();
        return;
    }
    const PropertyValue* list = file.Find("scheduled");
    // A dictionary without a "scheduled" array loads as an empty schedule.
    if (const PropertyValue::Array* records = list ? list->AsArray() : nullptr) {
        for (const PropertyValue& record : *records)
            m_Scheduled.push_back(FromRecord(record));
    }
}

void LocalNotificationSchedule::Schedule(const LocalNotification& notification) {
    // Equal notifications are not merged: scheduling one twice keeps two entries.
    m_Scheduled.push_back(notification);
    Save();
}

bool LocalNotificationSchedule::Cancel(const LocalNotification& notification) {
    // Equality covers all fields, userInfo included. With A, B, A scheduled, cancelling A leaves
    // B, A.
    const auto found = std::find(m_Scheduled.begin(), m_Scheduled.end(), notification);
    if (found == m_Scheduled.end())
        return false;
    m_Scheduled.erase(found);
    Save();
    return true;
}

void LocalNotificationSchedule::CancelAll() {
    m_Scheduled.clear();
    Save();
}

// Writes the whole list after each change, not just the difference. Without a path the schedule
// stays in memory only.
void LocalNotificationSchedule::Save() const {
    if (m_Path.empty())
        return;
    PropertyValue::Array records;
    for (const LocalNotification& notification : m_Scheduled)
        records.push_back(Record(notification));
    PropertyValue file{PropertyValue::Dictionary{}};
    file.Set("scheduled", PropertyValue(std::move(records)));
    std::string text;
    // The text is complete before the file is touched, so a failure here leaves the stored
    // schedule as it was, while the list in memory keeps the change.
    if (!PropertyListFile::WriteXML(file, text))
        return;
    m_File.Write(text.data(), text.size());
}

} // namespace Orvex
