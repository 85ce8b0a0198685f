// Platform/AppFramework/LocalNotification.h
#pragma once
#include "Platform/AppFramework/PropertyValue.h"

#include <cstdint>
#include <string>

namespace Orvex {

// A notification the application scheduled for itself, as it is delivered back: a plain record,
// copied freely.
struct LocalNotification {
    // Seconds since the epoch; 0 when it has none.
    double fireDate = 0.0;
    std::string timeZone;
    std::string alertBody;
    std::string alertAction;
    bool hasAction = true;
    std::string alertLaunchImage;
    std::string soundName;
    int32_t applicationIconBadgeNumber = 0;
    // Calendar unit of the repetition; 0 repeats never.
    uint64_t repeatInterval = 0;
    // Calendar identifier of the repetition; empty for the current calendar.
    std::string repeatCalendar;
    PropertyValue userInfo;

    bool operator==(const LocalNotification&) const = default;
};

} // namespace Orvex
