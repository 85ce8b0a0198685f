#include "Platform/AppFramework/ManualRefreshClock.h"

#include <utility>

namespace Orvex {

bool ManualRefreshClock::Start(RefreshHandler handler) {
    m_Handler = std::move(handler);
    return true;
}

void ManualRefreshClock::Stop() {
    m_Handler = nullptr;
}

void ManualRefreshClock::Advance(uint64_t refreshes) {
    for (uint64_t i = 0; i < refreshes && m_Handler; ++i) {
        // The handler may stop the clock while it runs.
        RefreshHandler handler = m_Handler;
        handler(1);
    }
}

} // namespace Orvex
