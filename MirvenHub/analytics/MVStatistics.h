// MirvenHub/analytics/MVStatistics.h
#pragma once
#include "MirvenHub/Common/BackgroundTasks.h"
#include "MirvenHub/analytics/MVStatisticsCache.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

class MirvenTimer;

// The hub's statistics: every code becomes a text record, sent at once when it is urgent, else
// cached on disk and uploaded in batches 1 s after the last of a burst; purchase logs go to their
// own path and wait in a cache of their own when the post fails. Safe from any thread: the cache's
// lock is always taken before the object's.
class MVStatistics {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kUploadPath = "/statistics/v1/logsEx_multi";
    static constexpr const char* kPurchaseLogPath = "/account/iap/v1/purchase/logs";
    // Settings: the most records and purchase logs kept (oldest dropped first).
    static constexpr const char* kCacheCapSetting = "hub_statistics_cache_cap";
    static constexpr const char* kPurchaseLogCapSetting = "hub_purchase_log_cache_cap";

    static MVStatistics& statistics();

    void sendStatisticsCode(const std::string& code, const std::string& codeValue);
    void sendStatisticsCode(const std::string& code, const std::string& codeValue, const Json& param);
    void sendStatisticsCode(const std::string& code, const std::string& codeValue,
                            const std::optional<std::string>& logConnectValue, const std::optional<Json>& param);

    // The "market_info" statistic and the purchase log of one purchase; code type "real" for the
    // store, anything else for the hub's virtual store.
    void sendStatisticsPurchaseData(const Json& transaction, const std::string& codeType, const std::string& productId,
                                    const std::string& amounts, const std::string& purchaseId,
                                    const std::string& currencyCode);
    void sendPurchaseLog(const Json& purchaseLog);
    void sendCachedStaticsLog();
    // 0 starts the hub's play session, 1 stops it.
    void sendStatistics(int action);

    bool setVersion(const std::optional<std::string>& version);
    std::optional<std::string> getVersion() const;
    // A negative stage is refused and nothing stored.
    bool setStage(int stage);
    int getStage() const;

    // What waits: records in key order, purchase logs; whether an upload runs.
    std::vector<std::string> cachedRecords() const;
    std::vector<Json> cachedPurchaseLogs() const;
    bool isInRequest() const;
    // Reads both caches from their files again, as a new start does.
    void readCaches();
    // Returns once the purchase-log posts started so far are done.
    void waitForPurchaseLogs();

private:
    MVStatistics();

    void cacheStatisticsLog(const std::string& record);
    void startTimer();
    void setValidInfoToStatisticsLog();
    void sendStatisticsLog(const std::string& records, std::function<void(bool)> handler);
    void ResendPurchaseLogs();

    mutable std::mutex m_CacheMutex;
    MVStatisticsCache m_StatisticsCache;
    bool m_IsInRequest = false;
    mutable std::mutex m_ObjectMutex;
    MVStatisticsCache m_PurchaseLogCache;
    std::mutex m_TimerMutex;
    std::shared_ptr<MirvenTimer> m_Timer;
    BackgroundTasks m_PurchaseLogPosts;
};

} // namespace Mirven
