// MirvenHub/analytics/MVStatisticsRecord.cpp
#include "MirvenHub/analytics/MVStatisticsRecord.h"

#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/analytics/MVHubClient.h"

#include <cmath>

namespace Mirven {
namespace {

constexpr char kSeparator = '\x01';

std::string Age(long age) {
    return age == 0 ? "none" : std::to_string(age);
}

std::string System(const std::string& version) {
    return version.empty() ? "ios" : "ios_" + version;
}

std::string AppVersion(const std::optional<std::string>& version) {
    return version && !version->empty() ? *version : "1.0";
}

std::optional<std::string> TextMember(const std::optional<nlohmann::ordered_json>& object, const std::string& name) {
    if (!object || !object->is_object())
        return std::nullopt;
    const auto found = object->find(name);
    return found != object->end() && found->is_string() ? std::optional<std::string>(found->get<std::string>())
                                                        : std::nullopt;
}

std::string PurchaseIdOf(const std::optional<nlohmann::ordered_json>& param) {
    const std::optional<std::string> product = TextMember(param, "product_id");
    if (!product)
        return "none";
    return MVStatisticsRecord::Clean(TextMember(MVProperties::sharedProperties().getPurchaseIdTable(), *product));
}

// Fields 4 to 11, which every record shares.
void AppendAccount(std::vector<std::string>& fields, const MVHubClient& client, const std::string& userId,
                   const std::optional<std::string>& version) {
    fields.push_back(userId);
    fields.push_back(MVStatisticsRecord::Clean(client.clientID()));
    fields.push_back(MVStatisticsRecord::Clean(client.getGender()));
    fields.push_back(Age(client.getAge()));
    fields.push_back(MVStatisticsRecord::Clean(client.getCountry()));
    fields.push_back(MVStatisticsRecord::Clean(System(client.getSystemVersion())));
    fields.push_back(MVStatisticsRecord::Clean(AppVersion(version)));
    fields.push_back(MVStatisticsRecord::Clean(client.getDeviceModel()));
}

} // namespace

std::string MVStatisticsRecord::Clean(const std::optional<std::string>& value) {
    if (!value || value->empty())
        return "none";
    std::string text = *value;
    for (char& c : text) {
        if (c == kSeparator || c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

std::string MVStatisticsRecord::NowMilliseconds() {
    return std::to_string(static_cast<long long>(std::llround(MirvenClock::Now() * 1000.0)));
}

std::string MVStatisticsRecord::Join(const std::vector<std::string>& fields) {
    std::string record;
    for (size_t at = 0; at < fields.size(); ++at) {
        if (at != 0)
            record += kSeparator;
        record += fields[at];
    }
    return record;
}

std::vector<std::string> MVStatisticsRecord::Fields(const std::string& record) {
    std::string text = record;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at = text.find(kSeparator); at != std::string::npos; at = text.find(kSeparator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

std::string MVStatisticsRecord::statisticsRecord(const MVHubClient& client, const std::string& code,
                                                 const std::optional<std::string>& value,
                                                 const std::optional<std::string>& logConnectValue,
                                                 const std::optional<Json>& param, const std::string& sessionId,
                                                 const std::optional<std::string>& version) {
    std::vector<std::string> fields;
    fields.reserve(14);
    fields.push_back(NowMilliseconds());
    fields.push_back(Clean(code));
    fields.push_back(Clean(value));
    std::optional<std::string> userId = client.getUserId();
    if (code == "monitor")
        userId = TextMember(param, "check_id");
    AppendAccount(fields, client, Clean(userId), version);
    fields.push_back(code == "market_info" || code == "delivered" ? PurchaseIdOf(param) : Clean(sessionId));
    fields.push_back(Clean(logConnectValue && !logConnectValue->empty() ? *logConnectValue : client.getStoreType()));
    fields.push_back(Clean(client.getInviteSource()));
    return Join(fields) + "\r\n";
}

std::string MVStatisticsRecord::purchaseRecord(const MVHubClient& client, const std::string& code,
                                               const std::string& value, const std::string& purchaseId,
                                               const std::string& store, const std::optional<std::string>& version) {
    std::vector<std::string> fields;
    fields.reserve(14);
    fields.push_back(NowMilliseconds());
    fields.push_back(Clean(code));
    fields.push_back(Clean(value));
    AppendAccount(fields, client, Clean(client.getUserId()), version);
    fields.push_back(Clean(purchaseId));
    fields.push_back(Clean(store));
    const std::string invite = Clean(client.getInviteSource());
    fields.push_back(invite == "none" ? "" : invite);
    return Join(fields);
}

} // namespace Mirven
