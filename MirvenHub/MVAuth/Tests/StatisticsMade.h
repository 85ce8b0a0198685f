// MirvenHub/MVAuth/Tests/StatisticsMade.h
#pragma once
// The statistics a test's hub client made: those the hub received, then those still cached, each
// as its fields (code at 1, value at 2, connect value at 12). Timers are stepped and never advanced,
// so cached records stay where the test can read them.
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/Common/MirvenTimer.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "MirvenHub/analytics/MVStatisticsRecord.h"
#include "Tools/HubServer/HubServer.h"

#include <optional>
#include <string>
#include <vector>

namespace Mirven {

inline void UseTestStatistics(const std::string& folder) {
    MirvenFolders::SetDocumentsFolder(folder);
    MirvenTimer::SetStepped(true);
    MVStatistics::statistics().readCaches();
}

inline void DropTestStatistics() {
    MVStatistics::statistics().waitForPurchaseLogs();
    MirvenTimer::SetStepped(false);
    MirvenFolders::SetDocumentsFolder("");
}

inline std::vector<std::vector<std::string>> StatisticsMade(Orvex::HubServer& hub) {
    std::vector<std::vector<std::string>> made;
    for (const std::string& record : hub.Analytics().Records())
        made.push_back(MVStatisticsRecord::Fields(record));
    for (const std::string& record : MVStatistics::statistics().cachedRecords())
        made.push_back(MVStatisticsRecord::Fields(record));
    return made;
}

inline std::optional<std::vector<std::string>> FindStatistic(Orvex::HubServer& hub, const std::string& code,
                                                             const std::optional<std::string>& value = std::nullopt) {
    for (const std::vector<std::string>& fields : StatisticsMade(hub)) {
        if (fields.size() == 14 && fields[1] == code && (!value || fields[2] == *value))
            return fields;
    }
    return std::nullopt;
}

} // namespace Mirven
