// MirvenHub/analytics/MVStatistics.h
#pragma once
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// The hub's statistics: each entry recorded with its code and value, the client id, the time in
// milliseconds and the device's attributes. Entries stay in memory until the upload is built with
// the hub's pages.
class MVStatistics {
public:
    using Json = nlohmann::ordered_json;

    static MVStatistics& statistics();

    void sendStatisticsCode(const std::string& code, const std::string& codeValue);
    void sendStatisticsCode(const std::string& code, const std::string& codeValue,
                            const std::optional<std::string>& logConnectValue, const std::optional<Json>& param);

    // The application version the entries report, kept under "versionKey".
    void setVersion(const std::optional<std::string>& version);
    std::optional<std::string> getVersion() const;
    // The upload of earlier runs' entries comes with the hub's pages; until then nothing is kept.
    void sendCachedStaticsLog() {}

    std::vector<Json> pendingEntries() const;
    void clearPendingEntries();

private:
    MVStatistics() = default;

    mutable std::mutex m_Mutex;
    std::vector<Json> m_Entries;
};

} // namespace Mirven
