// Tools/HubServer/HubAnalytics.cpp
#include "Tools/HubServer/HubAnalytics.h"

#include <algorithm>

namespace Orvex {
namespace {

// Collects statistics records, purchase logs and a monitoring policy in memory behind one mutex.
// An upload is split and checked in full before the lock is taken, so it is stored whole or not at
// all. The getters return copies, which callers can go on reading while other threads add more.
constexpr size_t kFields = 14;

} // namespace

bool HubAnalytics::AddRecords(const std::string& lines) {
    std::vector<std::string> records;
    size_t start = 0;
    while (start < lines.size()) {
        const size_t end = lines.find("\r\n", start);
        // The last line must end in CR LF as well, or the whole upload is refused.
        if (end == std::string::npos)
            return false;
        std::string record = lines.substr(start, end - start);
        // Fourteen fields have thirteen separators between them. A lone CR or LF inside the record
        // also refuses the upload.
        if (static_cast<size_t>(std::count(record.begin(), record.end(), '\x01')) != kFields - 1 ||
            record.find_first_of("\r\n") != std::string::npos)
            return false;
        records.push_back(std::move(record));
        start = end + 2;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Records.insert(m_Records.end(), records.begin(), records.end());
    // Empty input skips the loop and is reported as false.
    return !records.empty();
}

std::vector<std::string> HubAnalytics::Records() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Records;
}

void HubAnalytics::AddPurchaseLog(Json log) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PurchaseLogs.push_back(std::move(log));
}

std::vector<HubAnalytics::Json> HubAnalytics::PurchaseLogs() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PurchaseLogs;
}

void HubAnalytics::SetMonitorPolicy(Json result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MonitorPolicy = std::move(result);
}

HubAnalytics::Json HubAnalytics::MonitorPolicy() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_MonitorPolicy;
}

} // namespace Orvex
