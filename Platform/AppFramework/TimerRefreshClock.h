// Platform/AppFramework/TimerRefreshClock.h
#pragma once
#include "Platform/AppFramework/RefreshClock.h"

namespace Orvex {

class RunLoop;

// Refreshes at a fixed rate (60 per second for the main screen) from a timerfd watched by a run
// loop; refreshes missed while the loop was busy arrive as one report with their count.
class TimerRefreshClock : public RefreshClock {
public:
    explicit TimerRefreshClock(RunLoop& loop, int refreshesPerSecond = 60);
    ~TimerRefreshClock() override;

    bool Start(RefreshHandler handler) override;
    void Stop() override;

private:
    void OnTimer();

    RunLoop& m_Loop;
    int m_RefreshesPerSecond;
    int m_TimerFd = -1;
    RefreshHandler m_Handler;
};

} // namespace Orvex
