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

    // One purchase: a "market_info" entry holding the code type ("real" or "virtual"), the product,
    // the amounts text, the purchase id, the currency and the store ("vStore" for the virtual one,
    // else the stored store type with an MD5 of the Base64 receipt).
    void sendStatisticsPurchaseData(const Json& transaction, const std::string& codeType, const std::string& productId,
                                    const std::string& amounts, const std::string& purchaseId,
                                    const std::string& currencyCode);
    // The application version the entries report, kept under "versionKey".
    void setVersion(const std::optional<std::string>& version);
    std::optional<std::string> getVersion() const;
    // The upload of earlier runs' entries comes with the hub's pages; until then nothing is kept.
    void sendCachedStaticsLog() {}

    // The game's stage, kept under "stageKey"; a negative stage is refused and nothing stored.
    bool setStage(int stage);
    int getStage() const;

    std::vector<Json> pendingEntries() const;
    void clearPendingEntries();

private:
    MVStatistics() = default;

    mutable std::mutex m_Mutex;
    std::vector<Json> m_Entries;
};

} // namespace Mirven
