// Tools/HubServer/HubAnalytics.h
#pragma once
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

// What the hub keeps of the client's analytics: every statistics record uploaded (one line each,
// its CR LF taken off), every purchase log posted, and the monitoring policy it hands out. Safe to
// use from the server's connection threads.
class HubAnalytics {
public:
    using Json = nlohmann::ordered_json;

    // False, keeping nothing, when a line is not fourteen fields joined by 0x01.
    bool AddRecords(const std::string& lines);
    std::vector<std::string> Records() const;
    void AddPurchaseLog(Json log);
    std::vector<Json> PurchaseLogs() const;
    // The "result" of the policy check; none until set ({"hasPolicyInfo": false}).
    void SetMonitorPolicy(Json result);
    Json MonitorPolicy() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Records;
    std::vector<Json> m_PurchaseLogs;
    Json m_MonitorPolicy = Json{{"hasPolicyInfo", false}};
};

} // namespace Orvex
