// Tools/HubServer/HubServerAnalytics.cpp
// The hub service's analytics paths: the statistics upload, the purchase logs and the game-server
// monitoring policy.
#include "Tools/HubServer/HubServer.h"

#include "Tools/HubServer/HubJson.h"

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;
using HubJson::Reply;
using HubJson::Text;

} // namespace

void HubServer::AddAnalyticsPaths() {
    // Statistics carry no access token: the records name their user.
    m_OpenPaths["/statistics/v1/logsEx_multi"] = [this](const AssetHostRequest&, const Json& parameters) {
        if (!parameters.contains("clientTimeInMillis") || !m_Analytics.AddRecords(Text(parameters, "arrLog")))
            return Reply(kBadRequest, "malformed records");
        return Reply(kSuccess);
    };
    m_OpenPaths["/account/iap/v1/purchase/logs"] = [this](const AssetHostRequest&, const Json& parameters) {
        if (Text(parameters, "purchase_data").empty() || Text(parameters, "sales_data").empty())
            return Reply(kBadRequest, "malformed purchase log");
        m_Analytics.AddPurchaseLog(parameters);
        return Reply(kSuccess);
    };
    m_AccountPaths["/monitor/v1/checkPolicy"] = [this](const std::string&, const Json&) {
        return Reply(kSuccess, m_Analytics.MonitorPolicy());
    };
}

} // namespace Orvex
