// MirvenHub/analytics/MVStatisticsRecord.h
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Mirven {

class MVHubClient;

// The statistics' text records: fourteen fields joined by 0x01, each value with its 0x01, CR and
// LF blanked so that no value can forge a field or a record.
class MVStatisticsRecord {
public:
    using Json = nlohmann::ordered_json;

    // A statistics record, ending with CR LF. Field 12 is the purchase id of the parameters'
    // "product_id" for "market_info" and "delivered" ("none" when the table has none), the session
    // id otherwise.
    static std::string statisticsRecord(const MVHubClient& client, const std::string& code,
                                        const std::optional<std::string>& value,
                                        const std::optional<std::string>& logConnectValue,
                                        const std::optional<Json>& param, const std::string& sessionId,
                                        const std::optional<std::string>& version);
    // A purchase or sales record (no CR LF): code, value, purchase id and store as given.
    static std::string purchaseRecord(const MVHubClient& client, const std::string& code, const std::string& value,
                                      const std::string& purchaseId, const std::string& store,
                                      const std::optional<std::string>& version);

    static std::vector<std::string> Fields(const std::string& record);
    static std::string Join(const std::vector<std::string>& fields);
    // The value with 0x01, CR and LF replaced by a blank; "none" for nothing or the empty text.
    static std::string Clean(const std::optional<std::string>& value);
    static std::string NowMilliseconds();
};

} // namespace Mirven
