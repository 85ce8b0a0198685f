// Assets/net/Common/NetworkErrorCounter.cpp
#include "Assets/net/Common/NetworkErrorCounter.h"

#include <map>
#include <mutex>

namespace Game {
namespace {

std::mutex g_Mutex;
// Shared by all instances that use the default methods, and guarded by g_Mutex.
NetworkErrorTable g_Table;

bool IsLinkCode(int16_t code) {
    return (code >= 10011 && code <= 10013) || (code >= 10021 && code <= 10025);
}

std::string Detail(int16_t code, const std::string& url, const std::string& errorStr) {
    if (code == 10031 || code == 10032)
        return url + ", " + errorStr;
    return IsLinkCode(code) ? url : std::string();
}

} // namespace

void INetworkErrorCounter::CountNetworkError(int16_t code, const std::string& url,
                                             const std::string& errorStr) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Missing entries start at 0. Code 10031 counted twice with url "u" and error "e" leaves
    // "10031" -> "u, e" -> 2.
    ++g_Table[std::to_string(code)][Detail(code, url, errorStr)];
}

int32_t INetworkErrorCounter::GetCount(int16_t code) const {
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Looked up with find, so asking for an uncounted code adds no empty entry to the report.
    const auto found = g_Table.find(std::to_string(code));
    int32_t total = 0;
    if (found != g_Table.end()) {
        for (const auto& [detail, count] : found->second)
            total += count;
    }
    return total;
}

// Returns a copy made under the lock, so the caller can walk it while counting goes on.
NetworkErrorTable INetworkErrorCounter::NetworkError() const {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Table;
}

void INetworkErrorCounter::ClearNetworkError() {
    // Takes no lock here: Reset locks g_Mutex, which is not recursive.
    Reset();
}

void INetworkErrorCounter::Reset() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Table.clear();
}

} // namespace Game
