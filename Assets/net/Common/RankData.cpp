// Assets/net/Common/RankData.cpp
#include "Assets/net/Common/RankData.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <map>
#include <mutex>

namespace Game {
namespace {

std::mutex g_Mutex;
std::map<int16_t, int32_t> g_Counts;

} // namespace

// The default counts by code alone and ignores both address texts.
void INetworkErrorCounter::CountNetworkError(int16_t code, const std::string&, const std::string&) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    ++g_Counts[code];
}

int32_t INetworkErrorCounter::GetCount(int16_t code) const {
    std::lock_guard<std::mutex> lock(g_Mutex);
    // find leaves the map unchanged for a code that was never counted, which answers 0.
    const auto found = g_Counts.find(code);
    return found != g_Counts.end() ? found->second : 0;
}

void INetworkErrorCounter::Reset() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Counts.clear();
}

void RankData::CountNetworkError(int16_t code, const std::string& authIp, const std::string& lobbyIp) {
    // The counter is looked up on every call, so one installed later receives the counts from then
    // on; nothing here moves over those already taken.
    Orvex::GetModuleInterface<INetworkErrorCounter>().CountNetworkError(code, authIp, lobbyIp);
}

} // namespace Game
