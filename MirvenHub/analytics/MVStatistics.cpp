// MirvenHub/analytics/MVStatistics.cpp
#include "MirvenHub/analytics/MVStatistics.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenData.h"

#include <cmath>

namespace Mirven {

MVStatistics& MVStatistics::statistics() {
    static MVStatistics* const shared = new MVStatistics();
    return *shared;
}

void MVStatistics::sendStatisticsCode(const std::string& code, const std::string& codeValue) {
    sendStatisticsCode(code, codeValue, std::nullopt, std::nullopt);
}

void MVStatistics::sendStatisticsCode(const std::string& code, const std::string& codeValue,
                                      const std::optional<std::string>& logConnectValue,
                                      const std::optional<Json>& param) {
    Json entry{{"code", code},
               {"code_value", codeValue},
               {"client_id", MVProperties::sharedProperties().textForKey("clientId").value_or("")},
               {"time", static_cast<int64_t>(std::llround(MirvenClock::Now() * 1000.0))},
               {"os", MVDeviceUtils::os()},
               {"device_model", MVDeviceUtils::deviceModel()},
               {"language", MVDeviceUtils::language()},
               {"country", MVDeviceUtils::country()}};
    if (logConnectValue)
        entry["log_connect_value"] = *logConnectValue;
    if (param)
        entry["param"] = *param;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.push_back(std::move(entry));
}

void MVStatistics::sendStatisticsPurchaseData(const Json& transaction, const std::string& codeType,
                                              const std::string& productId, const std::string& amounts,
                                              const std::string& purchaseId, const std::string& currencyCode) {
    Json purchase{{"type", codeType},           {"product_id", productId}, {"amounts", amounts},
                  {"purchase_id", purchaseId},  {"currency", currencyCode}};
    if (codeType == "virtual") {
        purchase["store"] = "vStore";
    } else {
        purchase["store"] = MVProperties::sharedProperties().textForKey("storeType").value_or("appleAppStore");
        const Json& receipt = transaction.contains("receipt") ? transaction["receipt"] : Json();
        if (receipt.is_binary())
            purchase["receipt_md5"] = MVDeviceUtils::getMD5Hash(
                MirvenData::base64Encoding(MirvenData::Bytes(receipt.get_binary().begin(), receipt.get_binary().end())));
    }
    sendStatisticsCode("market_info", purchaseId, std::nullopt, purchase);
}

void MVStatistics::setVersion(const std::optional<std::string>& version) {
    MVProperties::sharedProperties().setText(version, "versionKey");
}

std::optional<std::string> MVStatistics::getVersion() const {
    return MVProperties::sharedProperties().textForKey("versionKey");
}

std::vector<MVStatistics::Json> MVStatistics::pendingEntries() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries;
}

void MVStatistics::clearPendingEntries() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
}

} // namespace Mirven

namespace Mirven {

bool MVStatistics::setStage(int stage) {
    if (stage < 0)
        return false;
    MVProperties::sharedProperties().setObject(Json(stage), "stageKey");
    return true;
}

int MVStatistics::getStage() const {
    const std::optional<Json> stage = MVProperties::sharedProperties().objectForKey("stageKey");
    return stage && stage->is_number_integer() ? stage->get<int>() : 0;
}

} // namespace Mirven
