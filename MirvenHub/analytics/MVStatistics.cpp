// MirvenHub/analytics/MVStatistics.cpp
#include "MirvenHub/analytics/MVStatistics.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenTimer.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "MirvenHub/analytics/MVHubClient.h"
#include "MirvenHub/analytics/MVSession.h"
#include "MirvenHub/analytics/MVStatisticsRecord.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

// Both caps are fallbacks, used while the matching setting is absent or zero.
constexpr size_t kDefaultCacheCap = 10000;
constexpr size_t kDefaultPurchaseLogCap = 1000;
constexpr double kUploadDelaySeconds = 1.0;

const char* const kImmediateCodes[] = {"market_info", "delivered", "purchase_start", "purchase_end",
                                       "faction",     "flabel",    "fvalue",         "regist"};

MVHubClient& Client() {
    return Orvex::GetModuleInterface<MVHubClient>();
}

bool IsImmediate(const std::string& code) {
    return std::find(std::begin(kImmediateCodes), std::end(kImmediateCodes), code) != std::end(kImmediateCodes);
}

// A missing answer, one that is not an object and one with a code other than 1000 all count as
// failure, which makes the callers keep or re-cache what they sent.
bool Succeeded(const std::optional<Json>& answer) {
    return answer && answer->is_object() && HubAnswer::ErrorCode(*answer) == 1000;
}

// The receipt's bytes read as text, in the hub's URL-safe Base64, hashed; a "receiptStr" text is
// hashed as it stands.
std::string ReceiptHash(const Json& transaction) {
    const auto receipt = transaction.find("receipt");
    if (receipt != transaction.end() && receipt->is_binary()) {
        const auto& bytes = receipt->get_binary();
        return MVDeviceUtils::getMD5Hash(MVBase64::base64String(std::string(bytes.begin(), bytes.end())));
    }
    if (receipt != transaction.end() && receipt->is_string())
        return MVDeviceUtils::getMD5Hash(MVBase64::base64String(receipt->get<std::string>()));
    // Reached only when "receipt" is absent or is neither binary nor text, so a usable "receipt"
    // wins over "receiptStr".
    const auto text = transaction.find("receiptStr");
    if (text != transaction.end() && text->is_string() && !text->get<std::string>().empty())
        return MVDeviceUtils::getMD5Hash(text->get<std::string>());
    // A transaction that is not an object also ends here, because find gives end() for it; the
    // purchase log then goes out with an empty "purchase_id".
    return "";
}

// Works on a copy of the stored table and writes it back only if the product was in it.
void RemoveFromPurchaseIdTable(const std::string& productId) {
    MVProperties& properties = MVProperties::sharedProperties();
    std::optional<Json> table = properties.getPurchaseIdTable();
    if (!table || !table->is_object() || !table->contains(productId))
        return;
    table->erase(productId);
    properties.setPurhcaseIdTable(table);
}

} // namespace

MVStatistics& MVStatistics::statistics() {
    // Allocated once and never deleted, because timer callbacks, request completions and
    // background posts capture the bare pointer and may run late.
    static MVStatistics* const shared = new MVStatistics();
    return *shared;
}

MVStatistics::MVStatistics()
    : m_StatisticsCache("STATISTIC_LOG.txt", kCacheCapSetting, kDefaultCacheCap),
      m_PurchaseLogCache("PURCHASE_LOG.txt", kPurchaseLogCapSetting, kDefaultPurchaseLogCap) {
    readCaches();
}

// Replaces what is in memory with what the files hold. The purchase cache needs the object's lock
// as well, since a failed post adds to it under that lock alone.
void MVStatistics::readCaches() {
    std::lock_guard<std::mutex> cacheLock(m_CacheMutex);
    m_StatisticsCache.readCacheFromFile();
    std::lock_guard<std::mutex> objectLock(m_ObjectMutex);
    m_PurchaseLogCache.readCacheFromFile();
}

void MVStatistics::sendStatisticsCode(const std::string& code, const std::string& codeValue) {
    sendStatisticsCode(code, codeValue, std::nullopt, std::nullopt);
}

void MVStatistics::sendStatisticsCode(const std::string& code, const std::string& codeValue, const Json& param) {
    sendStatisticsCode(code, codeValue, std::nullopt, param);
}

void MVStatistics::sendStatisticsCode(const std::string& code, const std::string& codeValue,
                                      const std::optional<std::string>& logConnectValue,
                                      const std::optional<Json>& param) {
    // The record is fixed here, with the session id and version of this moment, so a later upload
    // still describes the time of the event.
    const std::string record = MVStatisticsRecord::statisticsRecord(
        Client(), code, codeValue, logConnectValue, param, MVSession::session().sessionId().value_or(""), getVersion());
    if (code == "delivered")
        RemoveFromPurchaseIdTable(codeValue);
    if (!IsImmediate(code)) {
        cacheStatisticsLog(record);
        startTimer();
        return;
    }
    // Waiting records are handed over before the urgent one. The urgent record is not held back
    // for a missing user, and if its post fails it joins the cache for a later flush.
    sendCachedStaticsLog();
    sendStatisticsLog(record, [this, record](bool sent) {
        if (!sent)
            cacheStatisticsLog(record);
    });
}

void MVStatistics::cacheStatisticsLog(const std::string& record) {
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    m_StatisticsCache.add(record);
    m_StatisticsCache.cacheToFile();
}

// Each call cancels the pending timer and starts a new one, so a burst ends in one upload: codes
// at 0.0, 0.4 and 0.9 s give a single flush at 1.9 s.
void MVStatistics::startTimer() {
    std::lock_guard<std::mutex> lock(m_TimerMutex);
    if (m_Timer)
        m_Timer->invalidate();
    m_Timer = MirvenTimer::scheduledTimer(kUploadDelaySeconds, 0.0, false, [this] { sendCachedStaticsLog(); });
}

// Records made before login carry "none" as their user; once the user is known they get it, and
// the device's country with it.
void MVStatistics::setValidInfoToStatisticsLog() {
    const std::optional<std::string> userId = Client().userId();
    if (!userId)
        return;
    const std::string user = MVStatisticsRecord::Clean(userId);
    const std::string country = MVStatisticsRecord::Clean(MVDeviceUtils::country());
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    // Walks a copy of the map because put() rewrites entries of the original. The new texts reach
    // the file with the next cacheToFile().
    for (const auto& [key, record] : std::map<std::string, std::string>(m_StatisticsCache.entries())) {
        std::vector<std::string> fields = MVStatisticsRecord::Fields(record);
        // Field 3 is the user and field 7 the country, so a record needs at least eight fields to
        // be filled in.
        if (fields.size() < 8 || fields[3] != "none")
            continue;
        fields[3] = user;
        fields[7] = country;
        // The line end has to be put back, because the upload joins records end to end with no
        // separator of its own.
        m_StatisticsCache.put(key, MVStatisticsRecord::Join(fields) + "\r\n");
    }
}

void MVStatistics::sendCachedStaticsLog() {
    setValidInfoToStatisticsLog();
    std::vector<std::string> keys;
    std::string records;
    {
        std::lock_guard<std::mutex> lock(m_CacheMutex);
        // Testing and setting the flag under one lock lets only one batch be in flight, so a
        // record cannot be uploaded by two flushes at once. Returning here also leaves the
        // purchase logs waiting for a later flush.
        if (m_StatisticsCache.entries().empty() || m_IsInRequest)
            return;
        m_IsInRequest = true;
        for (const auto& [key, record] : m_StatisticsCache.entries()) {
            const std::vector<std::string> fields = MVStatisticsRecord::Fields(record);
            // Records still without a user stay cached until a flush after login has filled them
            // in.
            if (fields.size() < 4 || fields[3] == "none")
                continue;
            keys.push_back(key);
            records += record;
        }
        // With nothing to send no completion will run, so the flag must be released here or later
        // flushes would stop at the check above.
        if (records.empty())
            m_IsInRequest = false;
    }
    if (!records.empty()) {
        // Called with the cache lock released: the completion takes that lock, and a client may
        // complete at once on this thread, as the default MVHubClient does.
        sendStatisticsLog(records, [this, keys](bool sent) {
            std::lock_guard<std::mutex> lock(m_CacheMutex);
            if (sent) {
                // Only the uploaded keys go. If A and B were sent and C was cached meanwhile,
                // success leaves C; after a failure A, B and C all wait for the next flush.
                m_StatisticsCache.remove(keys);
                m_StatisticsCache.cacheToFile();
            }
            m_IsInRequest = false;
        });
    }
    ResendPurchaseLogs();
}

void MVStatistics::ResendPurchaseLogs() {
    std::vector<Json> logs;
    {
        std::lock_guard<std::mutex> cacheLock(m_CacheMutex);
        std::lock_guard<std::mutex> objectLock(m_ObjectMutex);
        if (m_PurchaseLogCache.entries().empty())
            return;
        for (const auto& [key, text] : m_PurchaseLogCache.entries()) {
            // An entry that does not parse is left out of the resend and goes with the clear
            // below.
            Json log = Orvex::BoundedJsonReader::ParseOrdered(text, "purchase log");
            if (!log.is_discarded())
                logs.push_back(std::move(log));
        }
        // Emptied and saved before the posts start, because each post that fails adds its log
        // again; clearing afterwards would wipe those.
        m_PurchaseLogCache.clear();
        m_PurchaseLogCache.cacheToFile();
    }
    // Sent after both locks are released, as each post takes the object's lock itself.
    for (const Json& log : logs)
        sendPurchaseLog(log);
}

// A withheld answer counts as a failed post, so the upload flag never stays set.
void MVStatistics::sendStatisticsLog(const std::string& records, std::function<void(bool)> handler) {
    // The time is rounded to whole milliseconds: 12.3456 s becomes 12346. The batch travels as one
    // string, not as a JSON array.
    const Json body{{"clientTimeInMillis", static_cast<int64_t>(std::llround(MirvenClock::Now() * 1000.0))},
                    {"arrLog", records}};
    Client().sendAPIRequest(
        kUploadPath, body, true,
        [handler](const std::optional<Json>& answer, const std::string&) { handler(Succeeded(answer)); },
        [handler] { handler(false); });
}

void MVStatistics::sendStatisticsPurchaseData(const Json& transaction, const std::string& codeType,
                                              const std::string& productId, const std::string& amounts,
                                              const std::string& purchaseId, const std::string& currencyCode) {
    const bool real = codeType == "real";
    const std::string store = real ? Client().getStoreType() : "vStore";
    // "market_info" is an immediate code, so this call also flushes the cached records.
    sendStatisticsCode("market_info", store, Json{{"product_id", productId}});
    const std::optional<std::string> version = getVersion();
    // "real" gives the receipt's hash with "purchase" and "sales" records under the client's store
    // type; any other code type gives "none" with "vpurchase" and "vsales" under "vStore". The
    // sales record carries the amounts where the purchase record has the product id.
    Json log{{"purchase_id", real ? ReceiptHash(transaction) : "none"},
             {"purchase_data", MVStatisticsRecord::purchaseRecord(Client(), real ? "purchase" : "vpurchase", productId,
                                                                  purchaseId, store, version)},
             {"sales_data", MVStatisticsRecord::purchaseRecord(Client(), real ? "sales" : "vsales", amounts,
                                                               purchaseId, store, version)}};
    if (!currencyCode.empty())
        log["currency_code"] = currencyCode;
    sendPurchaseLog(log);
}

// The post holds the object's lock for its whole length, which the sender's request time-out bounds.
void MVStatistics::sendPurchaseLog(const Json& purchaseLog) {
    const std::string url = Client().restBaseUrl() + kPurchaseLogPath;
    // The task owns copies of the address and the log, since the caller's reference may be gone by
    // the time it runs.
    m_PurchaseLogPosts.Run([this, url, purchaseLog] {
        std::lock_guard<std::mutex> lock(m_ObjectMutex);
        MirvenError::Ptr error;
        const std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
            url, {}, purchaseLog, MirvenURLConnection::kPost, false, &error);
        if (Succeeded(answer))
            return;
        // Saved to the file right away, so a log whose post failed survives a restart and goes out
        // with a later resend.
        m_PurchaseLogCache.add(purchaseLog.dump());
        m_PurchaseLogCache.cacheToFile();
    });
}

void MVStatistics::waitForPurchaseLogs() {
    m_PurchaseLogPosts.WaitForAll();
}

void MVStatistics::sendStatistics(int action) {
    MVHubClient& client = Client();
    // Without an installed client this does nothing, and actions other than 0 and 1 are ignored.
    if (!client.exists())
        return;
    if (action == 0)
        client.mirvenStartSession();
    else if (action == 1)
        client.mirvenStopSession();
}

bool MVStatistics::setVersion(const std::optional<std::string>& version) {
    // A missing or empty version is refused and the stored one stays.
    if (!version || version->empty())
        return false;
    MVProperties::sharedProperties().setText(version, "versionKey");
    return true;
}

std::optional<std::string> MVStatistics::getVersion() const {
    return MVProperties::sharedProperties().textForKey("versionKey");
}

bool MVStatistics::setStage(int stage) {
    if (stage < 0)
        return false;
    MVProperties::sharedProperties().setObject(Json(stage), "stageKey");
    return true;
}

int MVStatistics::getStage() const {
    const std::optional<Json> stage = MVProperties::sharedProperties().objectForKey("stageKey");
    // A stage that was never stored, or is stored as something other than an integer, reads as 0,
    // the same as a stored stage 0.
    return stage && stage->is_number_integer() ? stage->get<int>() : 0;
}

std::vector<std::string> MVStatistics::cachedRecords() const {
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    std::vector<std::string> records;
    for (const auto& [key, record] : m_StatisticsCache.entries())
        records.push_back(record);
    return records;
}

std::vector<Json> MVStatistics::cachedPurchaseLogs() const {
    std::lock_guard<std::mutex> lock(m_ObjectMutex);
    std::vector<Json> logs;
    // Unlike the resend, this keeps an entry that does not parse, as a discarded value, so the
    // count matches the cache.
    for (const auto& [key, text] : m_PurchaseLogCache.entries())
        logs.push_back(Orvex::BoundedJsonReader::ParseOrdered(text, "purchase log"));
    return logs;
}

bool MVStatistics::isInRequest() const {
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    return m_IsInRequest;
}

} // namespace Mirven
