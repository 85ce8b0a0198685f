// Platform/AppFramework/ManualRefreshClock.h
#pragma once
#include "Platform/AppFramework/RefreshClock.h"

namespace Orvex {

// Refreshes only when told to: the headless back end's clock, so that tests decide exactly how
// many refreshes pass between the run loop's turns.
class ManualRefreshClock : public RefreshClock {
public:
    bool Start(RefreshHandler handler) override;
    void Stop() override;

    // Reports the refreshes one at a time, as a display that kept up with them would.
    void Advance(uint64_t refreshes = 1);
    bool IsRunning() const { return static_cast<bool>(m_Handler); }

private:
    RefreshHandler m_Handler;
};

} // namespace Orvex
