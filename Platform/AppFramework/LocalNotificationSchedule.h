// Platform/AppFramework/LocalNotificationSchedule.h
#pragma once
#include "Platform/AppFramework/LocalNotification.h"
#include "Runtime/Core/Utilities/StoredFile.h"

#include <string>
#include <vector>

namespace Orvex {

// The local notifications the application scheduled, in the order scheduled. Kept in a property
// list file when one is named, so a schedule outlives the process; in memory otherwise.
class LocalNotificationSchedule {
public:
    // Reads the schedule the file holds; a missing or unreadable file is an empty schedule.
    void SetFile(std::string path);
    void Schedule(const LocalNotification& notification);
    const std::vector<LocalNotification>& GetScheduled() const { return m_Scheduled; }
    // The first scheduled notification equal to this one goes; false when none is.
    bool Cancel(const LocalNotification& notification);
    void CancelAll();

private:
    void Save() const;

    std::string m_Path;
    // An unreadable schedule is kept and a damaged one moved aside before the first save.
    mutable StoredFile m_File{"", "", 0};
    std::vector<LocalNotification> m_Scheduled;
};

} // namespace Orvex
